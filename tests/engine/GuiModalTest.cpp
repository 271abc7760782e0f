// A component whose interface is modal (a card over the whole screen) is the only one drawn
// while it says so; the others are drawn again once it lets go.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

struct Drawer : engine::Component {
  std::string name;
  std::vector<std::string>* trace = nullptr;
  bool modal = false;
  void OnGUI() override { trace->push_back(name); }
  bool GuiModal() const override { return modal; }
};

class GuiModalTest : public EngineFixture {};

TEST_F(GuiModalTest, AModalInterfaceIsTheOnlyOneDrawnWhileItLasts) {
  MakeEngine();
  engine_->scenes().LoadScene(0);
  engine_->Frame(0.0f);
  engine::GameObject* object = engine_->scenes().activeScene()->CreateObject("screen");
  std::vector<std::string> trace;
  Drawer* card = nullptr;
  for (const char* name : {"card", "window", "icon"}) {
    auto* d = object->AddComponent<Drawer>();
    d->name = name;
    d->trace = &trace;
    if (!card) card = d;
  }
  engine_->Frame(0.1f);
  trace.clear();
  engine_->Frame(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"card", "window", "icon"}));
  card->modal = true;
  trace.clear();
  engine_->Frame(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"card"}));
  // A modal component switched off does not keep the others waiting.
  card->SetEnabled(false);
  trace.clear();
  engine_->Frame(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"window", "icon"}));
}

}  // namespace
