#pragma once
// A picture sequence on a screen: the pictures are shown in turn on the material's
// "_MainTex", each for `interval` seconds, and start again after the last. Enabling it
// starts a new run; disabling it (or enabling it anew) ends the older one.
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Texture.h"

namespace quillow {

class slideshow : public engine::Component {
 public:
  // Scene fields: "tex" (picture names), "interval"; the material is the one worn by a
  // renderer on the same object.
  void Configure(const nlohmann::json& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows `pictures` from the first, one every `seconds` (a new run).
  void Play(std::vector<engine::TexturePtr> pictures, float seconds);
  // Ends the run; the picture shown stays.
  void Stop();
  bool running() const { return running_; }

  std::vector<engine::TexturePtr> tex;
  float interval = 0.03f;
  int eventNum = 0;  // the run's generation: an older run stops when it changes
  engine::MaterialPtr mat;

 private:
  engine::Routine Run(int generation);
  bool running_ = false;
};

}  // namespace quillow
