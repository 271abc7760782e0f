#pragma once
// The simplest content kinds: a picture worth having from the start, and sounds that are
// loaded only when they are played (the gold toilet's, once that toilet stands in the room).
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

class GoldToiletAudioClipDownloadableContent : public DownloadableContent<engine::AudioClip> {
 public:
  bool IsNeedPreload(const GameData& gameData) const override;
};

}  // namespace quillow
