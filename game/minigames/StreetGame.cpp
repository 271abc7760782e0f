/*
 * Keeps the walkers moving along the street's paths while the component is enabled. Enabling fills
 * the slots of hs; AddHuman places a walker and waits out its walk, Update moves it in the
 * meantime, and RestartHuman clears the slot and calls AddHuman again. cWork and the walker's
 * pointer tell a finished wait whether its slot is still its own.
 */
#include "game/minigames/StreetGame.h"

#include <glm/common.hpp>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SceneBuilder.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"
#include "game/data/GameData.h"
#include "game/life/TimeCont.h"
#include "game/minigames/GameCont.h"

namespace quillow {

namespace {
glm::vec3 StreetVec3(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return glm::vec3(0.0f);
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
// Without the referee, or with its c null, this is a full run's ten, for which WalkSpeed gives 1.
int AttemptsLeft() {
  GameCont* gc = GameCont::use();
  return gc && gc->c ? gc->Save(StreetGame::kGame).a : GameCont::kAttempts;
}
}  // namespace

void StreetGame::Configure(const nlohmann::json& fields) {
  Component::Configure(fields);
  if (auto it = fields.find("humanPref"); it != fields.end()) humanPref = *it;
  if (auto it = fields.find("clips"); it != fields.end() && it->is_array())
    for (auto& c : *it) clips.push_back({StreetVec3(c, "from"), StreetVec3(c, "to"), c.value("length", 1.0f)});
  wsrPaths_ = fields.value("wsr", wsrPaths_);
  defaultBackground = fields.value("defaultBackground", defaultBackground);
  winterBackground = fields.value("winterBackground", winterBackground);
  waterbag = fields.value("waterbag", std::string());
  waterbagRendererPath_ = fields.value("waterbagRenderer", std::string());
}

void StreetGame::Awake() {
  Singleton::Awake();
  for (auto& p : wsrPaths_) wsr.push_back(engine::GameObject::FindByPath(p));
  if (!waterbagRendererPath_.empty()) waterbagRenderer = engine::GameObject::FindByPath(waterbagRendererPath_);
}

void StreetGame::Start() {
  // The street wears snow in winter.
  Cont* c = Cont::use();
  // Without a game clock day 180 stands in, which IsWinter refuses, so the default pictures are
  // used.
  const int day = c && c->timeCont ? engine::DayOfYear(c->timeCont->time) : 180;
  const auto& pictures = IsWinter(day) ? winterBackground : defaultBackground;
  for (size_t i = 0; i < wsr.size() && i < pictures.size(); ++i)
    if (wsr[i])
      if (auto* r = wsr[i]->GetComponent<engine::SpriteRenderer>()) r->sprite = TextureNamed(pictures[i]);
  if (waterbagRenderer && !waterbag.empty())
    if (auto* r = waterbagRenderer->GetComponent<engine::SpriteRenderer>()) r->sprite = TextureNamed(waterbag);
}

void StreetGame::OnEnable() {
  cWork += 1;
  // Random starting points spread these first walkers along their paths; their successors enter at
  // the path's beginning.
  for (int i = 0; i < kSlots; ++i) StartCoroutine(AddHuman(i, true));
}

void StreetGame::OnDisable() {
  // Clearing the slots also ends their cycle: a wait that finishes later no longer finds its
  // walker and restarts nobody.
  for (auto& h : hs) {
    if (h.obj) engine::GameObject::Destroy(h.obj);
    h = Walker{};
  }
}

engine::Routine StreetGame::AddHuman(int c, bool rand) {
  if (clips.empty() || humanPref.is_null()) co_return;
  Walker& h = hs[size_t(c)];
  if (!h.obj) h.obj = engine::SceneBuilder::Instantiate(*gameObject(), humanPref, "Walker" + std::to_string(c));
  engine::Random& random = engine::Engine::Get().random();
  h.clip = random.Range(0, int(clips.size()));
  const WalkPath& path = clips[size_t(h.clip)];
  h.t = rand ? random.Range(0.0f, path.length) : 0.0f;
  // The speed is read once per walk, so the wait below and Update agree on when it ends. With 5
  // attempts left it is 1.25: a path of length 6 entered at 1 takes (6 - 1) / 1.25 = 4 seconds.
  h.speed = WalkSpeed(AttemptsLeft());
  h.obj->transform.localPosition = glm::mix(path.from, path.to, h.t / path.length);
  const int generation = cWork;
  engine::GameObject* walker = h.obj;
  co_await engine::Seconds((path.length - h.t) / h.speed);
  // The slot may have been cleared or refilled during the wait; restarting it then would cut a
  // newer walk short.
  if (generation == cWork && hs[size_t(c)].obj == walker) StartCoroutine(RestartHuman(c));
}

engine::Routine StreetGame::RestartHuman(int c) {
  Walker& h = hs[size_t(c)];
  if (h.obj) engine::GameObject::Destroy(h.obj);
  h = Walker{};
  co_await engine::NextFrame{};
  StartCoroutine(AddHuman(c, false));
}

void StreetGame::Update() {
  const float dt = engine::Time::deltaTime();
  for (auto& h : hs) {
    if (!h.obj || clips.empty()) continue;
    const WalkPath& path = clips[size_t(h.clip)];
    // t stops at the path's length, so a walker stands at the far end until its wait is over
    // instead of walking past it.
    h.t = std::min(path.length, h.t + dt * h.speed);
    h.obj->transform.localPosition = glm::mix(path.from, path.to, h.t / path.length);
  }
}

}  // namespace quillow
