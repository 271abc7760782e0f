// The weather of the player's city in the room's window: the city found by the game server
// or typed by the player, the weather asked for at most once an hour and kept, and the window
// dressed for it (clouds, tint, daylight, rain, snow and lightning).
#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/controller/Cont.h"
#include "game/data/ContentRecords.h"
#include "game/data/MainSave.h"
#include "game/data/SettingsKeys.h"
#include "game/life/TimeCont.h"
#include "game/online/CityLookup.h"
#include "game/online/ServerRequest.h"
#include "game/text/Localization.h"

namespace quillow {

using engine::Log;

namespace {

constexpr int kCityEvent = 17;      // the city dialog
constexpr int kCityQuestion = 310;  // "Which city do you live in?"
constexpr int kCityHint = 320;      // what the city is for
constexpr int kCityNameField = 6;   // the name field that edits the city
// The settings entry that opens the city dialog: green while a weather shows, light red
// while there is none.
const char* const kWeatherEntry = "SelectCity";

}  // namespace

void Cont::ConfigureWeather(const nlohmann::json& fields) {
  ReadField(fields, "weather", weather);
  ReadField(fields, "clouds", clouds);
}

void Cont::RegisterWeatherMessages() {
  OnMessage("DetectCity", [this](const engine::MessageArg&) { StartCoroutine(DetectCity()); });
  OnMessage("SelectCity", [this](const engine::MessageArg&) { StartCoroutine(SelectCity()); });
  OnMessage("SetCity", [this](const engine::MessageArg&) { SetCity(); });
}

// The cloud renderers, found once the room stands. A cloud without a material gets its own,
// which carries the drift and the scale of its picture.
void Cont::PrepareClouds() {
  cloudRenderers_.clear();
  for (auto& path : clouds) {
    engine::GameObject* cloud = engine::GameObject::FindByPath(path);
    if (!cloud) {
      Log::Warning("No cloud object at " + path);
      continue;
    }
    for (auto& c : cloud->components())
      if (auto* r = dynamic_cast<engine::Renderer*>(c.get())) {
        if (!r->sharedMaterial()) r->SetSharedMaterial(std::make_shared<engine::Material>(path));
        cloudRenderers_.push_back(r);
      }
  }
  dayIntensity_ = times.empty() ? std::vector<glm::vec2>{} : times[0].intensity;
  dayLight_ = times.empty() ? engine::Color{} : times[0].dirLight;
}

int Cont::CurrentHour() const { return timeCont ? engine::Hour(timeCont->time) : 0; }

engine::Routine Cont::WeatherLoad() {
  // 1-2. The city: the stored one, or the one the server finds (not waited for).
  Log::Info("WeatherLoad");
  if (MainSave::HasKey(SettingsKey::kCityCoords) && MainSave::HasKey(SettingsKey::kCity))
    city = MainSave::GetString(SettingsKey::kCity);
  else
    StartCoroutine(DetectCityWithCoords());
  // 3.
  if (!cWeather.name.empty()) {
    Log::Error("Error weather");
    co_return;
  }
  // 4. The weather kept from before is shown at once.
  const std::string stored = MainSave::GetString(SettingsKey::kWeather, "");
  if (!stored.empty() && CheckJson(stored))
    if (std::optional<CurrentWeather> kept = CurrentWeather::Parse(stored)) cWeather = *kept;
  SetWeather();
  // 5-6. It is fresh within its clock hour; without a city there is nothing to ask.
  if (CurrentHour() == cWeather.hour && !cWeather.name.empty()) co_return;
  if (city.empty()) co_return;
  // 7.
  auto request = ServerRequest::Get(
      ServerRequest::WithQuery(ServerRequest::ServerUrl() + "weather/weather.php", {{"city", city}}));
  co_await request;
  // 8. A longer body is an error page or a message, never a weather.
  try {
    if (ServerRequest::Failed(*request) || request->text().size() > kLongestWeatherName) co_return;
    cWeather.name = request->text();
    cWeather.hour = CurrentHour();
    Log::Info("Loaded weather: " + cWeather.name);
    SaveWeather();
    SetWeather();
  } catch (const std::exception& e) {
    Log::Info(std::string("The weather's answer was not handled: ") + e.what());
  }
}

void Cont::SaveWeather() { MainSave::SetString(SettingsKey::kWeather, cWeather.ToJson()); }

void Cont::SetWeather() {
  // 1. The settings entry of the city shows light red while there is no weather.
  if (cWeather.name.empty()) {
    SetSettingsEntryColor(kWeatherEntry, 2);
    return;
  }
  // 2.
  const Weather* w = nullptr;
  for (const Weather& candidate : weather)
    if (candidate.Names(cWeather.name)) {
      w = &candidate;
      break;
    }
  if (!w) return;
  // 3. The window's daytime material takes the weather's tint.
  if (!times.empty() && times[0].winMaterial) times[0].winMaterial->SetColor("_Color", w->colorWindow);
  const bool clear = cWeather.name == "Clear";
  // 4. The clouds: the phase's picture, the opacity and the scale.
  if (!clear) {
    const int phase = int(cTime);
    for (engine::Renderer* r : cloudRenderers_) {
      if (phase >= 1 && size_t(phase) <= w->tex.size() && w->tex[size_t(phase - 1)]) {
        const engine::TexturePtr& picture = w->tex[size_t(phase - 1)];
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r)) sprite->sprite = picture;
        if (r->sharedMaterial()) r->sharedMaterial()->SetMainTexture(picture);
        r->SetEnabled(true);
      }
      if (w->aChannel != 0) {
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r)) {
          sprite->color.a = w->aChannel;
        } else if (r->sharedMaterial()) {
          engine::Color c = r->sharedMaterial()->GetColor("_Color");
          c.a = w->aChannel;
          r->sharedMaterial()->SetColor("_Color", c);
        }
      }
      if (r->sharedMaterial()) r->sharedMaterial()->SetTextureScale("_MainTex", w->tilingCloud);
    }
  }
  // 5. By day the weather dims the daylight, or puts it out.
  if (!clear && cTime == DayStat::Day && !times.empty()) {
    Times& day = times[0];
    const bool lit = w->lightCoof != 0;
    for (auto& path : day.lights)
      engine::ForEachLight(engine::GameObject::FindByPath(path),
                           [lit](engine::Light& light) { light.SetEnabled(lit); });
    for (auto& path : day.objs)
      if (auto* o = engine::GameObject::FindByPath(path)) o->SetActive(lit);
    if (lit) {
      for (size_t i = 0; i < day.intensity.size() && i < dayIntensity_.size(); ++i)
        day.intensity[i] = dayIntensity_[i] * w->lightCoof;
      // The daylight burns at the top of its range while the window is open.
      for (size_t i = 0; i < day.lights.size() && i < day.intensity.size(); ++i)
        engine::ForEachLight(engine::GameObject::FindByPath(day.lights[i]),
                             [max = day.intensity[i].y](engine::Light& light) { light.intensity = max; });
    }
    weatherDark = w->lightCoof <= 0.2f;
    if (w->dirMinus != 0) {
      day.dirLight = engine::Color{dayLight_.r - w->dirMinus, dayLight_.g - w->dirMinus, dayLight_.b - w->dirMinus,
                                   dayLight_.a - 1};
      engine::Engine::Get().renderSettings().ambientLight = day.dirLight;
    }
  }
  // 6. Rain, snow, lightning and the like.
  for (auto& path : w->objs)
    if (auto* o = engine::GameObject::FindByPath(path)) o->SetActive(true);
  // 7-9.
  cloudOffset = w->speed;
  Log::Info(city + ": " + cWeather.name);
  SetSettingsEntryColor(kWeatherEntry, 1);
}

// The clouds drift by the weather's speed, one axis at a time, and jump back to 0 once they
// have passed a whole picture.
void Cont::DriftClouds(float dt) {
  for (engine::Renderer* r : cloudRenderers_) {
    if (!r->gameObject()->activeInHierarchy() || !r->sharedMaterial()) continue;
    engine::Material& material = *r->sharedMaterial();
    glm::vec2 offset = material.GetTextureOffset("_MainTex");
    for (int axis = 0; axis < 2; ++axis) {
      if (cloudOffset[axis] == 0) continue;
      if (offset[axis] > 1)
        offset[axis] = 0;
      else
        offset[axis] += dt * cloudOffset[axis];
    }
    material.SetTextureOffset("_MainTex", offset);
  }
}

engine::Routine Cont::DetectCityWithCoords() {
  auto request = ServerRequest::Get(ServerRequest::ServerUrl() + "weather/cityWithCoords.php");
  co_await request;
  if (ServerRequest::Failed(*request)) co_return;
  const std::string body = request->text();
  std::optional<CityWithCoords> record = CityRecordIn(body);
  if (!record) co_return;
  city = record->city;
  MainSave::SetString(SettingsKey::kCityCoords, body);
  MainSave::SetString(SettingsKey::kCity, city);
  MainSave::Save();
}

engine::Routine Cont::DetectCity() {
  city.clear();
  auto request = ServerRequest::Get(ServerRequest::ServerUrl() + "weather/city.php");
  co_await request;
  if (ServerRequest::Failed(*request)) co_return;
  city = request->text();
  MainSave::SetString(SettingsKey::kCity, city);
  MainSave::Save();
}

engine::Routine Cont::SelectCity() {
  SetEventText(kCityEvent, Localization::GetText(kCityQuestion) + nl + Localization::GetText(kCityHint));
  co_await engine::EndOfFrame();
  // The city field edits `city` while it is shown.
  ShowNameField(kCityNameField);
}

void Cont::SetCity() {
  MainSave::SetString(SettingsKey::kCity, city);
  cWeather.name.clear();
  Save();
  SaveWeather();
  MainSave::Save();
  // The loading scene looks up the new city's coordinates.
  engine::Engine::Get().scenes().LoadScene(0);
}

}  // namespace quillow
