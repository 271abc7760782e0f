/*
 * Shows a hologram figure by writing to one material and swaying its object. SetTulpa picks a
 * pillow's preset, and ApplyHologram writes it, lays the jealous look over it and starts the fade
 * for the stage. Taps run Flash, while TulpaRotate turns the figure to exchange its picture. These
 * routines share state with Update: _isClicked turns taps away while a flash or turn runs, and
 * turning_ hands the rotation from Update to TulpaRotate. Awake has to run first, since the other
 * methods use the material it sets up.
 */
#include "game/living/Tulpa.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/controller/Cont.h"
#include "game/data/ContentReaders.h"

namespace quillow {

namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Tulpa::Configure(const nlohmann::json& fields) {
  if (auto it = fields.find("stages"); it != fields.end() && it->is_array())
    for (const auto& s : *it) _stages.push_back(Stage{s.value("alpha", 1.0f)});
  _rotationSpeed = fields.value("rotationSpeed", _rotationSpeed);
  _rotationAmplitude = fields.value("rotationAmplitude", _rotationAmplitude);
  ReadColor(fields, "goodColor", _goodColor);
  ReadColor(fields, "angryColor", _angryColor);
  ReadColor(fields, "jealousyColor", _jealousyColor);
}

void Tulpa::Awake() {
  _meshRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
  collider_ = gameObject()->GetComponent<engine::Collider>();
  if (_meshRenderer) {
    _material = _meshRenderer->sharedMaterial();
    if (!_material) {
      _material = std::make_shared<engine::Material>("Hologram");
      _meshRenderer->SetSharedMaterial(_material);
    }
  }
  // Made even without a renderer, so the later methods can use _material without a check.
  if (!_material) _material = std::make_shared<engine::Material>("Hologram");
  OnMessage("Click", [this](const engine::MessageArg&) { Tap(); });
  const glm::vec3 e = transform().localEulerAngles();
  // The x and z angles set in the scene are kept, because Yaw rebuilds the whole rotation and
  // would otherwise lose them.
  tilt_ = {e.x, e.z};
  UpdateShown();
}

// A scratch transform does the conversion, so the angles are read by the same convention as the
// object's own.
glm::quat Tulpa::Yaw(float degrees) const {
  engine::Transform turned;
  turned.SetLocalEulerAngles({tilt_.x, degrees, tilt_.y});
  return turned.localRotation;
}

void Tulpa::Start() {
  _currentRotationSpeed = _rotationSpeed;
  _currentRotationAmplitude = _rotationAmplitude;
}

const TulpaSettings* Tulpa::Settings() const {
  Cont* c = Cont::use();
  return c && c->data.tulpaSettings ? &*c->data.tulpaSettings : nullptr;
}

int Tulpa::TulpaType() const {
  Cont* c = Cont::use();
  const TulpaSettings* s = Settings();
  return c && s ? KindOf(*s, c->pillowsSet) : 0;
}

// pillowNum counts from 1, so 3 reads pillows[2], and a number outside the list gives 0. The
// pillow's own type decides unless it is All; then the type in the settings counts, if it is 1 or
// 2.
int Tulpa::KindOf(const TulpaSettings& s, const std::vector<PillowSettings>& pillows) {
  if (s.pillowNum <= 0 || size_t(s.pillowNum) > pillows.size()) return 0;
  const PillowType own = pillows[size_t(s.pillowNum - 1)].type;
  if (own != PillowType::All) return int(own);
  return s.type == 1 || s.type == 2 ? s.type : 0;
}

bool Tulpa::IsJealousy() const {
  Cont* c = Cont::use();
  const TulpaSettings* s = Settings();
  if (!c || !s) return false;
  // Without a shop list nothing is in use and this is 0. A figure of pillow 2 is jealous while
  // pillow 3 is in use, even if its jealousy flag is not set.
  const int inUse = c->data.shop && !c->data.shop->empty() ? (*c->data.shop)[0].cUse : 0;
  return s->jealousy == 1 || inUse != s->pillowNum;
}

void Tulpa::UpdateShown() {
  const bool on = shown && stage_ != 0;
  if (_meshRenderer) _meshRenderer->SetEnabled(on);
  if (collider_) collider_->SetEnabled(on);
}

void Tulpa::SetStage(int stage) {
  stage_ = stage;
  UpdateShown();
  if (stage == 0 || _stages.empty()) return;
  // The stage is the index itself, held to the last entry: with three stages, stage 1 reads entry
  // 1 and stage 5 reads entry 2.
  const float alpha = _stages[size_t(std::clamp(stage, 0, int(_stages.size()) - 1))].alpha;
  // An unfinished fade is stopped first, or two routines would write the transparency in turn.
  if (_stageCoroutine) StopCoroutine(_stageCoroutine);
  _stageCoroutine = StartCoroutine(FadeTo(alpha));
}

engine::Routine Tulpa::FadeTo(float alpha) {
  // Starting from the present value lets a fade that replaces another go on without a jump.
  const float from = _material->GetFloat("_Transparency");
  for (float t = 0; t < 0.5f;) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    _material->SetFloat("_Transparency", from + (alpha - from) * std::min(t / 0.5f, 1.0f));
  }
  _stageCoroutine = {};
}

void Tulpa::SetTulpa(int v) {
  engine::Log::Info("SetTulpa: " + std::to_string(v));
  Cont* c = Cont::use();
  // Set before the number is checked, so even a number without a pillow makes the figure visible
  // again, provided its stage is not 0.
  shown = true;
  UpdateShown();
  if (!c || v <= 0 || size_t(v) > c->pillowsSet.size()) return;
  const PillowSettings& pillow = c->pillowsSet[size_t(v - 1)];
  const TulpaSettings* s = Settings();
  const bool back = s && s->isBack;
  // A pillow without a back preset uses the front one, while the texture below still follows
  // isBack.
  const auto& preset =
      back && pillow.hologramPreferenceBack ? pillow.hologramPreferenceBack : pillow.hologramPreference;
  if (!preset) return;
  if (preset->customMainTexture)
    ApplyHologram(*preset, nullptr);
  else
    ApplyHologram(*preset, pillow.Texture(back ? 1 : 0));
}

void Tulpa::ApplyHologram(const HologramPreference& preset, engine::TexturePtr texture) {
  preset.Apply(*_material, std::move(texture));
  // The jealous look is laid over the fresh one again.
  if (IsJealousy()) {
    // The preset has just been written over the material, so the flag is cleared; otherwise
    // ApplyJealousy would return at once.
    _isAppliedJealousy = false;
    ApplyJealousy();
  }
  const TulpaSettings* s = Settings();
  SetStage(s ? s->stage : 0);
}

void Tulpa::ApplyJealousy() {
  // The colour is multiplied into what the material holds, so a second run would darken it again:
  // a factor of 0.5 would take 1 to 0.5 and then 0.25.
  if (_isAppliedJealousy) return;
  _isAppliedJealousy = true;
  engine::Color c = _material->GetColor("_HologramColor");
  _material->SetColor("_HologramColor",
                      {c.r * _jealousyColor.r, c.g * _jealousyColor.g, c.b * _jealousyColor.b, c.a * _jealousyColor.a});
  _material->SetFloat("_GlitchAmount", 0.05f);
  _material->SetFloat("_GlitchUV", 0.1f);
  _material->SetFloat("_GlitchUVIntensity", 0.05f);
  _material->SetFloat("_ScanLineFrequency", 15);
  _material->SetFloat("_ScanLineSpeed", 1);
}

void Tulpa::Update() {
  const float dt = engine::Time::deltaTime();
  // The phase is summed frame by frame instead of taken as time times speed, so when Flash changes
  // the speed the angle does not jump.
  _timeOffset += dt * _currentRotationSpeed;
  // The sway is centred on 180 degrees: an amplitude of 10 swings between 170 and 190. It is
  // worked out during a turn too, as TulpaRotate ends on it.
  swayYaw_ = _currentRotationAmplitude * std::sin(_timeOffset) + 180.0f;
  if (!turning_) transform().localRotation = Yaw(swayYaw_);
}

void Tulpa::Tap() {
  if (_isClicked || stage_ == 0 || !shown) return;
  Cont* c = Cont::use();
  const TulpaSettings* s = Settings();
  bool badPillow = false;
  if (c && s && s->pillowNum > 0 && size_t(s->pillowNum) <= c->pillowsSet.size())
    badPillow = c->pillowsSet[size_t(s->pillowNum - 1)].type == PillowType::Bad;
  // Without settings the answer is the angry one.
  const bool friendly = s && s->type == 1 && !IsJealousy() && !badPillow;
  _isClicked = true;
  _clickCoroutine = StartCoroutine(Flash(friendly));
}

engine::Routine Tulpa::Flash(bool friendly) {
  // 1. What the flash changes, remembered.
  engine::Material& m = *_material;
  // Read before anything is changed, as steps 4 and 5 put these values back.
  const engine::Color color = m.GetColor("_HologramColor");
  const float circular = m.GetFloat("_CircularJitter"), circularSpeed = m.GetFloat("_CircularJitterSpeed");
  const float scanFrequency = m.GetFloat("_ScanLineFrequency"), scanSpeed = m.GetFloat("_ScanLineSpeed");
  // 2. The figure shakes.
  m.SetFloat("_CircularJitter", circular * 4);
  m.SetFloat("_CircularJitterSpeed", friendly ? 10.0f : 25.0f);
  const float scan = friendly ? 1.2f : 1.5f;
  m.SetFloat("_ScanLineFrequency", scanFrequency * scan);
  m.SetFloat("_ScanLineSpeed", scanSpeed * scan);
  m.SetFloat("_JitterStrength", 0.01f);
  // 3. The colour of the mood, and a spin.
  const engine::Color target = friendly ? _goodColor : _angryColor;
  for (float elapsed = 0; elapsed < 0.2f;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(elapsed / 0.2f, 0.0f, 1.0f);
    m.SetColor("_HologramColor", Mix(color, target, t));
    // Each frame closes the share t of the gap to 12.5 times the calm speed. The last pass has t =
    // 1, so the speed and the colour land exactly on their targets.
    _currentRotationSpeed += t * (12.5f * _rotationSpeed - _currentRotationSpeed);
  }
  // 4.
  co_await engine::Seconds(0.8f);
  m.SetFloat("_CircularJitter", circular);
  m.SetFloat("_CircularJitterSpeed", circularSpeed);
  m.SetFloat("_ScanLineFrequency", scanFrequency);
  m.SetFloat("_ScanLineSpeed", scanSpeed);
  m.SetFloat("_JitterStrength", 0);
  // 5. Back to its own colour and its calm sway.
  for (float elapsed = 0; elapsed < 0.5f;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float t = std::clamp(elapsed / 0.5f, 0.0f, 1.0f);
    m.SetColor("_HologramColor", Mix(target, color, t));
    // The same easing towards the calm speed, reached exactly on the last pass.
    _currentRotationSpeed += t * (_rotationSpeed - _currentRotationSpeed);
  }
  _isClicked = false;
  _clickCoroutine = {};
}

// Texture and preset are taken by value because the routine outlives the call that started it. The
// figure turns a quarter in 0.25 seconds, changes its picture while edge-on, where the change
// hardly shows, and turns back in another 0.25.
engine::Routine Tulpa::TulpaRotate(engine::TexturePtr texture, HologramPreference preset) {
  _isClicked = true;
  turning_ = true;
  const glm::quat start = Yaw(180);
  const glm::quat edge = Yaw(90);
  transform().localRotation = start;
  for (float elapsed = 0; elapsed < 0.25f;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    transform().localRotation = glm::slerp(start, edge, std::min(elapsed / 0.25f, 1.0f));
  }
  transform().localRotation = edge;
  ApplyHologram(preset, std::move(texture));
  for (float elapsed = 0; elapsed < 0.25f;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    // The goal is worked out anew each frame because Update keeps moving swayYaw_; a fixed goal
    // would make the figure jump when Update takes over again.
    transform().localRotation = glm::slerp(edge, Yaw(swayYaw_), std::min(elapsed / 0.25f, 1.0f));
  }
  turning_ = false;
  _isClicked = false;
}

void Tulpa::OnDestroy() {
  if (!_material) return;
  // The material is shared and may outlive the figure, so its textures are let go here.
  _material->SetTexture("_MainTex", nullptr);
  _material->SetTexture("_DepthMap", nullptr);
}

}  // namespace quillow
