#pragma once
// Events: a title, a text, an optional picture and answers. The same records serve the
// story and random events (with conditions) and the numbered dialogs of the menu manager.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Gui.h"
#include "engine/Texture.h"
#include "game/data/GameData.h"

namespace quillow {

// An answer button.
struct ChildEvent : ClassWithNameNum {
  engine::FontPtr font;
  bool hide = false;
  std::string message;  // sent with messageNum to the event runner's object
  int messageNum = 0;
  std::function<void(int)> action;  // called with messageNum (set by code)
  std::string description;          // help text ("?" button)
  std::function<void()> descriptionClose;
  int windowSize = 0;  // window height for the reply; 0 keeps it
  bool autoCalcutaleSize = false;
  int descriptionNum = 0;
  engine::Color color{1, 1, 1, 1};
  int money = 0;             // paid when chosen (negative: received)
  int minusMoodPercent = 0;  // > 0 lowers mood by that percentage, < 0 raises it
  std::string answer;        // reply that replaces the body
  int answerNum = 0;
  int endEvent = 0;         // index of the event this answer ends
  int customEndEvent = 0;   // counter value stored instead of adding 1
  float cbs = 0;            // button height in g (0 = 0.5)
  bool doorEffect = false;  // a mask or protective clothes soften the mood loss
};

// A dialog or story event.
struct MainEvent : ClassWithNameNum {
  std::string text;
  int textNum = 0;
  bool textNewLine = false;
  engine::TexturePtr tex;
  std::string texDownloadableContent;
  float texSide = 0;
  float texSizeX = 1;  // a width factor of 0 would hide the picture
  int windowSize = 0;
  bool autoCalcutaleSize = false;
  bool backButton = false;
  bool bigButton = false;
  bool autoAnswer = false;
  bool blockButton = false;
  std::string startFunc;  // sent to the controller's object when the event starts
  std::vector<ChildEvent> answer;

  virtual ~MainEvent() = default;
  // Shows the event in the text window: title, body, picture and answers.
  void Start();
};

// A story or random event: when it may happen and how likely it is.
struct MainEventWithConditions : MainEvent {
  std::vector<glm::vec3> previousEventCheck;  // (event index, value, comparison)
  std::vector<int> additionalConditions;      // 1-based situation flags that must hold
  int minMoney = 0;
  float minAllTime = 0;
  glm::vec2 timeLimit{0, 0};  // real-clock hours (from, to)
  bool door = false;          // it knocks first
  bool loan = false;          // it offers a loan
  float probability = 1;
  int num = 0;  // index + 1, assigned at load
  bool notReset = false;
  bool storyOnly = false;  // started only by the story that owns it, never drawn at random
};

// A numbered dialog of the menu manager.
struct ActionEvents {
  std::string name;
  MainEvent event;
};

void from_json(const nlohmann::json& j, ChildEvent& e);
void from_json(const nlohmann::json& j, MainEvent& e);
void from_json(const nlohmann::json& j, MainEventWithConditions& e);
void from_json(const nlohmann::json& j, ActionEvents& e);

}  // namespace quillow
