#pragma once
// Hosts the routines that must outlive a scene change (the start-up loading, account sync).
// The first one made survives scene loads; any later copy destroys itself.
#include "engine/Singleton.h"

namespace quillow {

class CoroutineRunner : public engine::Singleton<CoroutineRunner> {
 public:
  void Awake() override;
};

}  // namespace quillow
