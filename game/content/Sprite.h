#pragma once
// A sprite: a rectangle of a picture with the point it is placed by (the pivot, in parts of
// the rectangle's size).
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Texture.h"

namespace quillow {

struct Sprite {
  engine::TexturePtr texture;
  glm::vec4 rect{0.0f};  // x, y, width, height in pixels
  glm::vec2 pivot{0.5f, 0.5f};

  // The whole picture, pivoted at its centre.
  static std::shared_ptr<Sprite> Whole(const engine::TexturePtr& texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0.0f, 0.0f, float(texture->width), float(texture->height)};
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
  }
};

}  // namespace quillow
