#pragma once
// The simplest content kinds: a picture worth having from the start, and a sound that is
// loaded only when it is played.
#include "engine/Audio.h"
#include "engine/Texture.h"
#include "game/content/DownloadableContent.h"

namespace quillow {

class TextureDownloadableContent : public DownloadableContent<engine::Texture> {
 public:
  bool IsNeedPreload(const GameData&) const override { return true; }
};

class AudioClipDownloadableContent : public DownloadableContent<engine::AudioClip> {
 public:
  bool IsNeedPreload(const GameData&) const override { return false; }
};

}  // namespace quillow
