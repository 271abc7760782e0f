// Money moves only through the counted purchase: the amount is taken or given in steps
// over several frames, so the money display counts up or down.
#include "engine/Log.h"
#include "game/core/Cont.h"

namespace quillow {

bool Cont::Purchase(int v) {
  if (v < 0 || data.money >= v) {
    StartCoroutine(ContinuePurchase(v, v < 0 ? -1 : 1));
    return true;
  }
  engine::Log::Info("Not enough money for " + std::to_string(v));
  return false;
}

void Cont::minCPurchase(int v, int c) {
  data.money -= v * c;
  cPurchase -= v * c;
}

engine::Routine Cont::ContinuePurchase(int v, int c) {
  cPurchase += v;
  for (int b = c * cPurchase; b > 0; b = c * cPurchase) {
    int step = b > 50000 ? 5255 : b > 10000 ? 1255 : b > 1000 ? 255 : b > 50 ? 25 : 1;
    minCPurchase(step, c);
    co_await engine::EndOfFrame();
  }
}

}  // namespace quillow
