/*
 * Holds the rules the mini-games share: which may be started, the attempts and points of a run,
 * and its start, turns and end. Messages lead to StartGames, which sets cGame and starts NextMove;
 * each NextMove permits a move or, with no attempts left, ends the run through EndRun. Attempt and
 * Hit change the saved counts in between. A game's index in games is also its index in the saves,
 * and cGame is -1 once a run has ended. UpdateStat keeps the menu entries in step with light,
 * time, weather and day.
 */
#include "game/minigames/GameCont.h"

#include <nlohmann/json.hpp>

#include "engine/AssetStore.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/controller/GameFlags.h"
#include "game/data/ContentReaders.h"
#include "game/events/MainEvent.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/tasks/DailyTaskManager.h"
#include "game/text/Localization.h"
#include "game/text/TextFormat.h"
#include "game/text/TextNumber.h"

namespace quillow {

namespace {
// The word for n of the numbered text's forms ("point;points").
std::string Word(int n, int line) { return Localization::TextCase(float(n), Localization::GetArray(line, ";")); }
}  // namespace

void GameCont::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  if (auto it = fields.find("games"); it != fields.end() && it->is_array()) games = it->get<std::vector<GameClass>>();
  arrowGUI = ReadTexture(fields, "arrow");
  soundNames_ = fields.value("sounds", soundNames_);
}

void GameCont::Awake() {
  Singleton::Awake();
  c = Cont::use();
  for (auto& g : games) {
    if (!g.objPath.empty()) g.obj = engine::GameObject::FindByPath(g.objPath);
    if (!g.boPath.empty()) g.bo = engine::GameObject::FindByPath(g.boPath);
    if (g.obj) g.obj->SetActive(false);
  }
  // An argument of 1 starts the game; any other value ends the run under way, whichever game it
  // is.
  for (const char* f : {"TrashGame", "StreetGame", "DartsGame"})
    OnMessage(f, [this, name = std::string(f)](const engine::MessageArg& a) {
      for (size_t v = 0; v < games.size(); ++v)
        if (games[v].func == name) StartGames(int(v), a.AsInt() == 1);
    });
  OnMessage("Hit", [this](const engine::MessageArg&) { Hit(); });
  OnMessage("HideArrow", [this](const engine::MessageArg&) { HideArrow(); });
  if (c) c->SavesLoaded.push_back([this](GameData&) { UpdateStat(); });
}

void GameCont::Start() {
  // If the saves are not loaded yet, the SavesLoaded callback added in Awake does this later.
  if (c && c->loaded) UpdateStat();
  StartCoroutine(LoadSounds());
}

engine::Routine GameCont::LoadSounds() {
  for (const auto& name : soundNames_) {
    auto load = engine::AssetStore::Main().LoadAssetAsync<engine::AudioClip>(name);
    co_await load;
    // Each name adds one entry, even for a null clip, so the positions stay those PlaySound looks
    // up by Sound value.
    sounds.push_back(load->Result<engine::AudioClip>());
    if (engine::AssetStore::IsValid(load)) engine::AssetStore::Main().Release(load);
  }
}

void GameCont::PlaySound(Sound s) {
  const size_t i = size_t(s);
  if (i < sounds.size() && sounds[i]) engine::Engine::Get().audio().PlaySound(sounds[i]);
}

GameCont::Conditions GameCont::Now() const {
  if (!c) return {};
  return {c->data.lamp && !c->data.lOff, int(c->cTime), c->weatherDark, Today()};
}

void GameCont::Update() {
  // The light switched, the power cut, the day phase or the weather turned, midnight passed:
  // the games' menu entries follow.
  if (c && c->loaded) {
    const Conditions now = Now();
    if (!(now == seen_)) {
      seen_ = now;
      UpdateStat();
    }
  }
  if (!firstMove) return;
  // At 1.5 a second the timer passes 2 after about 1.33 seconds and starts again.
  fmTimer += 1.5f * engine::Time::deltaTime();
  if (fmTimer > 2) fmTimer = 0;
}

void GameCont::OnGUI() {
  if (firstMove && drawArrow) drawArrow(*this);
}

void GameCont::OnDisable() {
  gameFlags.miniGame = false;
  // A practice run left behind by closing the game leaves no attempts.
  for (size_t v = 0; v < games.size(); ++v)
    if (games[v].tutorial && c) {
      Save(int(v)).a = 0;
      c->Save();
    }
}

// Grows the list on demand: with one entry, v = 2 makes it three long. Growing can move the
// entries, so a returned reference holds only until a call with an index past the end. c must be
// set and v not negative.
GameSave& GameCont::Save(int v) {
  auto& list = c->data.games;
  if (!list) list.emplace();
  if (int(list->size()) <= v) list->resize(size_t(v) + 1);
  return (*list)[size_t(v)];
}

GameClass* GameCont::Current() { return cGame >= 0 && cGame < int(games.size()) ? &games[size_t(cGame)] : nullptr; }

bool GameCont::MayMove(int v) const {
  return v >= 0 && v < int(games.size()) && cGame == v && games[size_t(v)].move && !MessageOpen();
}

int GameCont::Today() const { return c && c->timeCont ? engine::DayOfYear(c->timeCont->time) : 0; }

// A game is open if it was not finished today, has attempts left from a run broken off, or has ls
// set while ld is another day. EndRun clears ls and sets ld to today, so that last way works once
// a day.
bool GameCont::Available(int v) {
  const GameSave& s = Save(v);
  const int today = Today();
  return s.d != today || s.a != 0 || (s.ls && s.ld != today);
}

// An Auto game may be played in dark weather too; for the others both phase and weather count.
bool GameCont::TimeFits(const GameClass& g) const {
  return g.gTime == DayStat::Auto || (c && g.gTime == c->cTime && !c->weatherDark);
}

bool GameCont::LightHolds(const GameClass& g) const { return !g.needLight || (c && c->data.lamp && !c->data.lOff); }

void GameCont::UpdateStat() {
  for (size_t v = 0; v < games.size(); ++v) UpdateStat(int(v));
}

void GameCont::UpdateStat(int v) {
  if (!c || v < 0 || v >= int(games.size())) return;
  GameClass& g = games[size_t(v)];
  g.stat = Available(v) && TimeFits(g) && LightHolds(g);
  EnableEntry(g);
}

bool GameCont::StartGames(int v, bool stat) {
  if (!c || v < 0 || v >= int(games.size())) return false;
  GameClass& g = games[size_t(v)];
  if (!stat) {
    if (cGame >= 0) EndRun(cGame);
    return true;
  }
  if (cGame == v) return true;                 // already under way
  if (cGame >= 0 && cGame != v) return false;  // one game at a time
  // The clock may have passed midnight since the last check.
  UpdateStat(v);
  if (!g.stat && !g.tutorial) {
    RefuseStart(v);
    return false;
  }
  // SetName, UpdatePText and NextMove read cGame, so it is set before they run.
  cGame = v;
  gameFlags.miniGame = true;
  c->CloseAllClickObjects();
  SetView(g.camPos, g.camRot);
  GameSave& s = Save(v);
  // Attempts left over are kept: a run broken off with 4 attempts and 3 points goes on from there.
  if (s.a == 0) {
    s.p = 0;
    s.a = kAttempts;
  }
  SetName();
  c->ShowMessage(title, T(g.tutorial ? 342 : g.aboutNum));
  UpdatePText();
  firstMove = g.startArrow;
  fmTimer = 0;
  SetCurrentAction(g.nameNum);
  if (g.obj) g.obj->SetActive(true);
  StartCoroutine(NextMove());
  return true;
}

// Called right after UpdateStat found the game closed. A run used up today comes first, with
// offers of another or a practice run if the time fits; otherwise light, day phase and weather are
// tested in that order. An Auto game whose light holds can be closed only because its run is used
// up, so it does not reach the time errors.
void GameCont::RefuseStart(int v) {
  GameClass& g = games[size_t(v)];
  const GameSave& s = Save(v);
  const int today = Today();
  if (s.d == today && s.a == 0 && LightHolds(g)) {
    c->ShowError(T(294));
    if (!TimeFits(g)) return;
    std::vector<ChildEvent> options;
    if (s.ld != today) options.push_back(c->MessageAnswer(T(c->AdTextNumber(467)), 0, "ShowAd", 18 + v));
    options.push_back(c->MessageAnswer(T(341), 0, "MiniGameTutorial", v));
    c->SetMessageAnswers(std::move(options), true, 4, true, true);
    return;
  }
  if (!LightHolds(g))
    c->ShowError(T(426));
  else if (g.gTime != c->cTime)
    c->ShowError(T(g.gTimeError.x));
  else
    c->ShowError(T(g.gTimeError.y));
}

// With no attempts left the result is shown, and a normal run is also rewarded and marked as
// played today. A normal run broken off keeps its attempts and points for StartGames to resume.
void GameCont::EndRun(int v) {
  GameClass& g = games[size_t(v)];
  GameSave& s = Save(v);
  g.move = false;
  firstMove = false;
  if (s.a <= 0) {
    // SetName needs cGame and the tutorial flag, which are reset further down.
    SetName();
    std::string text = FormatText(T(295), {std::to_string(s.p) + " " + Word(s.p, 291), std::to_string(kAttempts)});
    if (!g.tutorial) {
      if (auto* t = DailyTaskManager::use) t->GetCallback(TaskType::Game, v, 1);
      const int today = Today();
      s.d = today;
      if (s.ls) {
        s.ls = false;
        s.ld = today;
      }
      if (s.p > 9) text += "\n" + T(575);
      const int r = Reward(s.p);
      text += "\n" + FormatText(T(192), {T(16), std::to_string(r) + "%"});
      if (c->player) c->player->PlusStates(2, r);
      c->ShowMessage(title, text);
      UpdateStat(v);
    } else {
      c->ShowMessage(title, text);
    }
  } else if (g.tutorial) {
    s.a = 0;  // practice runs leave nothing behind
  }
  ShowScoreLine("");
  g.tutorial = false;
  // This must precede WaitSetActiveObj, which leaves the objects visible if cGame is still v.
  cGame = -1;
  gameFlags.miniGame = false;
  SetView(glm::vec3(0.0f), glm::vec3(0.0f));
  SetCurrentAction(0);
  DeleteMGObjects();
  StartCoroutine(WaitSetActiveObj(v, false));
  c->Save();
}

void GameCont::Hit() {
  if (cGame < 0) return;
  PlaySound(Sound::Hit);
  Save(cGame).p += 1;
  UpdatePText();
}

void GameCont::Attempt() {
  if (cGame < 0) return;
  Save(cGame).a -= 1;
  UpdatePText();
}

engine::Routine GameCont::NextMove() {
  const int game = cGame;
  co_await engine::Seconds(0.25f);
  if (game < 0 || game != cGame) co_return;
  GameClass& g = games[size_t(game)];
  if (Save(game).a > 0) {
    g.move = true;
    UpdatePText();
    if (g.obj) g.obj->SendMessage("NextMove", {}, false);
  } else {
    co_await engine::Seconds(1.0f);
    if (cGame == game) StartGames(game, false);
  }
}

void GameCont::SetName() {
  const GameClass* g = Current();
  if (!g) return;
  title = T(g->nameNum);
  if (g->tutorial) title += ": " + T(341);
}

void GameCont::UpdatePText() {
  if (cGame < 0) return;
  const GameSave& s = Save(cGame);
  ShowScoreLine("<b>" + std::to_string(s.p) + " " + Word(s.p, 291) + "</b>/" + std::to_string(s.a) + " " +
                Word(s.a, 292));
}

engine::Routine GameCont::WaitSetActiveObj(int v, bool stat) {
  if (v < 0 || v >= int(games.size()) || !games[size_t(v)].obj) co_return;
  if (!stat) co_await engine::Seconds(0.05f);
  // A new run of the same game may have begun meanwhile.
  if (!stat && cGame == v) co_return;
  games[size_t(v)].obj->SetActive(stat);
}

void GameCont::DeleteMGObjects() {
  engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
  if (!scene) return;
  std::vector<engine::GameObject*> stack;
  for (auto& r : scene->roots()) stack.push_back(r.get());
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (o->tag == "MGObject") {
      engine::GameObject::Destroy(o);
      // The walk does not go into an object it has just destroyed.
      continue;
    }
    for (auto& ch : o->children()) stack.push_back(ch.get());
  }
}

}  // namespace quillow
