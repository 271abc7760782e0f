#pragma once
// One computer model on the desk: its screen (with the "startPC" and "endPC" animations, a
// material that carries the screen's picture and colour, and a picture sequence player),
// the picture it shows when idle and, for a notebook, a lid that opens and closes.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Texture.h"

namespace engine {
class Animator;
}

namespace quillow {

class slideshow;

class PCObject : public engine::Component {
 public:
  // Scene fields: "isNotebook", "gameSupport", "screen" (the screen's object),
  // "defaultTexture".
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;

  virtual void ResetScreen();
  void OnDestroy() override {}
  virtual void Work(const std::vector<engine::TexturePtr>& tex);
  virtual void Internet(const std::vector<engine::TexturePtr>& tex);
  virtual void Games(const std::vector<engine::TexturePtr>& tex);
  virtual void Shop(const engine::TexturePtr& tex);
  virtual void ShopObject(bool v);
  virtual void Learning(const std::vector<engine::TexturePtr>& tex);
  virtual void StartPC(bool isStartGame);
  virtual void ClosePC(bool isForceClose);
  virtual void SetScreenAlpha(float alpha);

  // Seconds per picture of each activity's sequence.
  static constexpr float kWorkInterval = 0.2f, kInternetInterval = 1.5f, kGamesInterval = 0.06f,
                         kLearningInterval = 0.3f;

  bool isNotebook = false;   // the lid plays "open", "close" and "forceClose"
  bool gameSupport = false;  // games can be played on it
  engine::Animator* screen = nullptr;
  slideshow* slideshowScreen = nullptr;
  engine::TexturePtr _defaultTexture;

  // The screen's material (the picture and its colour).
  engine::Material* ScreenMaterial() const;

 protected:
  void StopSequence();
  engine::Animator* lid_ = nullptr;  // the model's own animations (a notebook's lid)

 private:
  std::string screenPath_;
};

}  // namespace quillow
