// The controller's side of the mini-games: going to a game from elsewhere (a task's "go"
// button) and the practice run offered when today's game has been played.
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/life/Player.h"
#include "game/minigames/GameCont.h"

namespace quillow {

void Cont::RegisterMiniGameMessages() {
  OnMessage("MiniGameTutorial", [this](const engine::MessageArg& a) { MiniGameTutorial(a.AsInt()); });
  OnMessage("SelectGame", [this](const engine::MessageArg& a) { StartCoroutine(SelectGame(a.AsInt())); });
}

engine::Routine Cont::SelectGame(int v) {
  GameCont* gc = GameCont::use();
  if (!gc || v < 1 || v > int(gc->games.size())) co_return;
  GameClass& g = gc->games[size_t(v - 1)];
  if (!g.bo) co_return;
  // The character walks to the game's object as if it had been tapped.
  g.bo->SendMessage("Click", engine::PointArg(g.bo->transform.position()));
  // A walk that never arrives (the way is blocked) gives up after a while.
  const double giveUp = engine::Time::time() + 60;
  while (!player || player->cAction != g.cAction) {
    if (engine::Time::time() > giveUp) co_return;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  StopAction();
  gc->StartGames(v - 1, true);
}

void Cont::MiniGameTutorial(int v) {
  CloseMessage();
  GameCont* gc = GameCont::use();
  if (!gc || v < 0 || v >= int(gc->games.size())) return;
  gc->games[size_t(v)].tutorial = true;
  gc->gameObject()->SendMessage(gc->games[size_t(v)].func, 1);
}

}  // namespace quillow
