// Money moves only through the counted purchase: the amount is taken or given in steps
// over several frames, so the money display counts up or down.
#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/Cont.h"
#include "game/core/MoneyMath.h"

namespace quillow {

bool Cont::Purchase(int v) {
  const int frame = engine::Time::frameCount();
  if (v > 0 && frame == paidFrame_ && v == paidAmount_) {
    engine::Log::Info("The payment of " + std::to_string(v) + " was already made this frame");
    return false;
  }
  // Payments still being counted are already spent: two presses within one count can
  // never take the money below zero.
  const int available = data.money - std::max(cPurchase, 0);
  if (v < 0 || available >= v) {
    if (v > 0) {
      paidFrame_ = frame;
      paidAmount_ = v;
    }
    StartCoroutine(ContinuePurchase(v, v < 0 ? -1 : 1));
    return true;
  }
  engine::Log::Info("Not enough money for " + std::to_string(v));
  EventStart(10);
  return false;
}

void Cont::minCPurchase(int v, int c) {
  data.money = AddMoney(data.money, -std::int64_t(v) * c);
  cPurchase -= v * c;
}

engine::Routine Cont::ContinuePurchase(int v, int c) {
  cPurchase += v;
  for (int b = c * cPurchase; b > 0; b = c * cPurchase) {
    int step = b > 50000 ? 5255 : b > 10000 ? 1255 : b > 1000 ? 255 : b > 50 ? 25 : 1;
    minCPurchase(step, c);
    co_await engine::EndOfFrame();
  }
  // The counted money is saved at once: a crash now cannot give a payment back.
  co_await Sync(0);
}

}  // namespace quillow
