// The day clock on the controller's side: sunrise and sunset of the player's city, the day
// or night phase they give, the room dressed for the phase, the darkness that sleep needs
// and the window's view.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "game/controller/Cont.h"
#include "game/controller/TextWindow.h"
#include "game/data/GuiPictures.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/life/Player.h"
#include "game/life/TimeCont.h"
#include "game/online/CityWithCoords.h"
#include "game/room/RoomView.h"

namespace quillow {

using engine::Log;

namespace {

// A time of day as hours and minutes; the fallback's hours may run past 24.
struct ClockTime {
  int h = 0;
  int m = 0;
  bool operator<=(const ClockTime& o) const { return h < o.h || (h == o.h && m <= o.m); }
};

std::string Text(ClockTime t) { return Cont::ZeroTime(t.h) + ":" + Cont::ZeroTime(t.m); }

// A duration of that many hours, cut to its whole minutes: 16.3833 h is 16:22, the part of a
// minute is dropped and never rounded up. (A float times 60 is exact in a double.)
ClockTime FromHours(float hours) {
  const long long minutes = (long long)std::floor(double(hours) * 60.0);
  return {int(minutes / 60), int(minutes % 60)};
}

// Minutes carried into hours in steps of 60, both ways.
ClockTime FromMinutes(int minutes) {
  ClockTime t{0, minutes};
  while (t.m < 0) t.m += 60, t.h -= 1;
  while (t.m >= 60) t.m -= 60, t.h += 1;
  return t;
}

}  // namespace

std::string Cont::ZeroTime(int v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); }

void Cont::ConfigureDayClock(const nlohmann::json& fields) {
  ReadField(fields, "times", times);
  ReadField(fields, "windows", windows);
  ReadField(fields, "lTurn", lTurn);
  ReadField(fields, "nightVision", nightVision);
  ReadField(fields, "nightVisionLight", nightVisionLight);
}

void Cont::RegisterDayClockMessages() {
  OnMessage("SetTime", [this](const engine::MessageArg& a) { SetTime(a.AsInt()); });
  OnMessage("ChangeDay", [this](const engine::MessageArg&) { ChangeDay(); });
}

// The window renderers and the phases' window materials, found once the room stands.
void Cont::PrepareDayPhases() {
  windowRenderers_.clear();
  for (auto& path : windows) {
    engine::GameObject* window = engine::GameObject::FindByPath(path);
    if (!window) {
      Log::Warning("No window object at " + path);
      continue;
    }
    for (auto& c : window->components())
      if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) windowRenderers_.push_back(r);
  }
  for (auto& phase : times) {
    phase.winMaterial = nullptr;
    if (phase.winMaterialName.empty()) continue;
    for (auto* r : windowRenderers_)
      if ((phase.winMaterial = r->FindMaterial(phase.winMaterialName))) break;
    if (!phase.winMaterial) {
      Log::Warning("No window material " + phase.winMaterialName);
      phase.winMaterial = std::make_shared<engine::Material>(phase.winMaterialName);
    }
  }
  nightVisionObject_ = nightVision.empty() ? nullptr : engine::GameObject::FindByPath(nightVision);
  nightVisionLight_ = nullptr;
  if (!nightVisionLight.empty())
    if (auto* o = engine::GameObject::FindByPath(nightVisionLight))
      nightVisionLight_ = o->GetComponent<engine::Light>();
}

void Cont::CalculateCurrentTime() {
  if (!timeCont) return;
  const engine::DateTime now = timeCont->time;
  const int N = engine::DayOfYear(now);
  const ClockTime current{engine::Hour(now), engine::Minute(now)};

  // 1. The day window shows snow in winter.
  snowStat = N <= 59 || N > 334;
  if (!times.empty() && times[0].winMaterial)
    if (TextWindow* gui = TextWindow::Get(); gui && gui->guiTex.size() > kWindowWinter)
      times[0].winMaterial->SetMainTexture(gui->guiTex[snowStat ? kWindowWinter : kWindowSummer]);

  // 2. The player's city.
  std::optional<CityWithCoords> coords;
  if (!MainSave::HasKey(SettingsKey::kCityCoords)) {
    Log::Error("CityCoords not found");
  } else {
    const std::string stored = MainSave::GetString(SettingsKey::kCityCoords);
    coords = CityWithCoords::Parse(stored);
    if (!coords) Log::Error("CityCoords is null " + stored);
  }

  auto store = [this](ClockTime sunrise, ClockTime sunset) {
    if (times.size() > 0) times[0].startTime = Text(sunrise);
    if (times.size() > 1) times[1].startTime = Text(sunset);
  };

  bool day = false;
  if (coords) {
    // 3. The sun's declination on day N and the hour angle of sunset at the city's latitude,
    // in single precision.
    const float B = std::sin(float(N + 284) * 6.2831855f / 365.0f);
    const float declination = B * 23.45f * 3.1415927f / 180.0f;
    const float latitude = coords->lat * 3.1415927f / 180.0f;
    const float C =
        (-0.01453808f - std::sin(declination) * std::sin(latitude)) / (std::cos(declination) * std::cos(latitude));
    if (C > 1) {
      // 4. The sun does not rise today.
      store({0, 0}, {0, 0});
      Log::Info("Polar night detected for " + coords->city + ": sunrise: 00:00, sunset: 00:00");
      day = false;
    } else if (C < -1) {
      // The sun does not set today.
      store({1, 0}, {23, 0});
      Log::Info("Polar day detected for " + coords->city + ": sunrise: 01:00, sunset: 23:00");
      day = ClockTime{1, 0} <= current && current <= ClockTime{23, 0};
    } else {
      // 5. Half the day's length in hours, and the times around noon.
      const float H = std::acos(C) * 57.295776f / 15.0f;
      // A sunset after 23:00 shows as 23:00. It is capped before it is brought into the day:
      // just south of the polar circle it falls after midnight, and wrapped to 00:xx it
      // would leave the room dark all day at midsummer.
      float rise = 12.0f - H + 1.0f;
      float set = std::min(12.0f + H + 0.5f, 23.0f);
      if (rise < 0)
        rise += 24.0f;
      else if (rise >= 24)
        rise -= 24.0f;
      if (set < 0) set += 24.0f;
      rise = std::max(rise, 2.0f);
      const ClockTime sunrise = FromHours(rise), sunset = FromHours(set);
      store(sunrise, sunset);
      Log::Info(coords->city + ": sunrise: " + Text(sunrise) + ", sunset: " + Text(sunset));
      day = sunrise <= current && current <= sunset;
    }
  } else {
    // 6. No city: the default hours move with the distance from the winter solstice.
    const glm::vec2 hours = times.empty() ? glm::vec2{7.0f, 20.0f} : times[0].hours;
    const int D = N <= 172 ? N + 10 : (N <= 355 ? 356 - N : N - 356);
    const ClockTime sunrise = FromMinutes(int(hours.x) * 60 - 2 * D);
    const ClockTime sunset = FromMinutes(int(hours.y) * 60 + 2 * (D + 15));
    store(sunrise, sunset);
    Log::Info("Default hours: sunrise: " + Text(sunrise) + ", sunset: " + Text(sunset));
    day = sunrise <= current && current <= sunset;
  }

  // 7.
  SetTime(day ? 0 : 1);
}

void Cont::SetTime(int v) {
  cTime = DayStat(v + 1);
  for (size_t i = 0; i < times.size(); ++i) {
    const bool on = int(i) == v && levelGraphics != 0;
    for (auto& path : times[i].lights)
      engine::ForEachLight(engine::GameObject::FindByPath(path), [on](engine::Light& light) { light.SetEnabled(on); });
    for (auto& path : times[i].objs)
      if (auto* o = engine::GameObject::FindByPath(path)) o->SetActive(on);
  }
  if (v >= 0 && size_t(v) < times.size()) {
    engine::Engine::Get().renderSettings().ambientLight = times[size_t(v)].dirLight;
    if (times[size_t(v)].winMaterial)
      for (auto* r : windowRenderers_) r->SetSharedMaterial(times[size_t(v)].winMaterial);
  } else {
    Log::Warning("No day phase " + std::to_string(v));
  }
  SwitchLight(1, v == 1 && !data.lOff);  // the night light needs power
}

void Cont::ChangeDay() { SetTime(cTime == DayStat::Night ? 0 : 1); }

void Cont::ReapplyPhase() {
  if (cTime != DayStat::Auto) SetTime(int(cTime) - 1);
}

void Cont::SwitchLight(int i, bool on) {
  if (i < 0 || size_t(i) >= lTurn.size()) return;
  engine::ForEachLight(engine::GameObject::FindByPath(lTurn[size_t(i)]),
                       [on](engine::Light& light) { light.SetEnabled(on); });
}

// The room is dark enough to sleep unless a lamp near the character burns or daylight comes
// through the open window.
void Cont::GetSleepStat() {
  const int action = player ? player->cAction : 0;
  auto lampOn = [this](size_t i) { return data.lampStat && i < data.lampStat->size() && (*data.lampStat)[i]; };
  const bool aquariumRemoved = data.shop && data.shop->size() > 4 && (*data.shop)[4].cUse == 1;
  if (data.lamp)
    sleepStat = false;
  else if (action == 3 && lampOn(0))
    sleepStat = false;
  else if (action == 2 && lampOn(1) && !aquariumRemoved)
    sleepStat = false;
  else
    sleepStat = !data.windowOpen || cTime == DayStat::Night;
}

void Cont::UpdateWinMaterial() {
  if (cTime == DayStat::Auto) return;
  const size_t phase = size_t(int(cTime) - 1);
  if (phase >= times.size() || !times[phase].winMaterial) return;
  engine::Material& material = *times[phase].winMaterial;
  glm::vec2 offset = material.GetTextureOffset("_MainTex");
  offset.x = 0.0f;
  // camera: the window view follows the camera while its swipe scrolling is on.
  const RoomView* view = RoomView::Get();
  cameraScrolls_ = view && view->CameraScrolls();
  if (cameraScrolls_) {
    const engine::Camera* camera = engine::Camera::main();
    const float x = camera ? camera->transform().position().x : 0.0f;
    offset.x = (x + 3.75f) / -35.0f + 0.15f;
  }
  material.SetTextureOffset("_MainTex", offset);
}

// At night the night vision and its light follow the player's switch; the main light turns
// the night vision off.
void Cont::UpdateNightVision() {
  if (cTime != DayStat::Night) return;
  if (nightVisionObject_ && nightVisionObject_->activeSelf() != NightVisionStatus)
    nightVisionObject_->SetActive(NightVisionStatus);
  if (nightVisionLight_ && nightVisionLight_->enabled() != NightVisionStatus)
    nightVisionLight_->SetEnabled(NightVisionStatus);
  if (data.lamp) NightVisionStatus = false;
}

}  // namespace quillow
