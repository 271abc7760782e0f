/*
 * Reads one mini-game's description from JSON into a GameClass; the object paths stay text until
 * GameCont::Awake looks them up.
 */
#include "game/minigames/GameClass.h"

#include <nlohmann/json.hpp>

namespace quillow {

namespace {
// A missing key or an array of another length than three gives the zero vector, but an element
// such as a string throws.
glm::vec3 Vec3(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 3) return glm::vec3(0.0f);
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}
}  // namespace

// move, tutorial and stat are not read here: they change while the game runs and keep the values g
// already has.
void from_json(const nlohmann::json& j, GameClass& g) {
  g.name = j.value("name", std::string());
  g.nameNum = j.value("nameNum", 0);
  g.aboutNum = j.value("aboutNum", 0);
  g.func = j.value("func", std::string());
  g.cAction = j.value("cAction", 0);
  g.gTime = DayStat(j.value("gTime", 0));
  if (auto it = j.find("gTimeError"); it != j.end() && it->is_array() && it->size() == 2)
    g.gTimeError = {(*it)[0].get<int>(), (*it)[1].get<int>()};
  g.objPath = j.value("obj", std::string());
  g.camPos = Vec3(j, "camPos");
  g.camRot = Vec3(j, "camRot");
  g.boPath = j.value("bo", std::string());
  g.bn = j.value("bn", std::vector<int>{});
  g.needLight = j.value("needLight", false);
  g.startArrow = j.value("startArrow", false);
}

}  // namespace quillow
