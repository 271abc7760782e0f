#include "app/RoomRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace app {

namespace {

Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Points across one side of a picture where it is cut into cells: even steps, plus the seam
// where a slid texture wraps round, so that no cell spans the seam.
std::vector<float> Cuts(int steps, float offset) {
  std::vector<float> cuts;
  for (int i = 0; i <= steps; ++i) cuts.push_back(float(i) / float(steps));
  float seam = std::ceil(offset) - offset;  // first t in (0, 1) where t + offset is whole
  if (seam > 1e-4f && seam < 1.0f - 1e-4f) cuts.push_back(seam);
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// The texture coordinate range of the stretch [a, b] of a side slid by `offset`, kept in 0..1.
std::pair<float, float> Wrapped(float a, float b, float offset) {
  float base = std::floor((a + b) * 0.5f + offset);
  return {a + offset - base, b + offset - base};
}

}  // namespace

RoomRenderer::RoomRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

RoomRenderer::~RoomRenderer() {
  if (background_) SDL_DestroyTexture(background_);
}

void RoomRenderer::Draw(engine::Engine& engine) {
  SDL_SetRenderDrawColor(renderer_, 40, 32, 30, 255);
  SDL_RenderClear(renderer_);
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    lastItems_.clear();
    backgroundItems_ = 0;
    scaled_.EndFrame();
    return;
  }
  std::vector<const engine::Scene*> scenes{engine.scenes().activeScene(), &engine.scenes().keptScene()};
  picturesPending_ = false;
  auto items = CollectDrawList(scenes, *camera, engine.renderSettings().ambientLight, [this](const std::string& name) {
    const Picture& p = pictures_.Get(name);
    picturesPending_ = picturesPending_ || p.loading;
    return glm::vec2(float(p.width), float(p.height));
  });
  const float height = float(engine.screenHeight);

  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  View view{
      camera->transform().localToWorld(), camera->fieldOfView, camera->orthographicSize, camera->orthographic, w, h};
  // Nothing is kept painted while a picture is still on its way: it would be missing from it.
  size_t same = view == lastView_ && !picturesPending_ ? UnchangedPrefix(lastItems_, items) : 0;
  // A hologram shimmers: it and what lies over it are painted afresh every frame.
  for (size_t i = 0; i < same; ++i)
    if (items[i].hologram) same = i;
  ++frame_;
  time_ = engine.time();
  if (backgroundItems_ > same) backgroundItems_ = 0;
  if (same > backgroundItems_) {
    // Paint the unchanged back of the room once; the next frames copy it.
    if (!background_ || backgroundWidth_ != w || backgroundHeight_ != h) {
      if (background_) SDL_DestroyTexture(background_);
      background_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      backgroundWidth_ = w;
      backgroundHeight_ = h;
    }
    if (background_ && SDL_SetRenderTarget(renderer_, background_) == 0) {
      SDL_RenderClear(renderer_);
      for (size_t i = 0; i < same; ++i) DrawItemQuad(items[i], *camera, height);
      SDL_SetRenderTarget(renderer_, nullptr);
      backgroundItems_ = same;
    }
  }
  if (backgroundItems_ > 0) SDL_RenderCopy(renderer_, background_, nullptr, nullptr);
  for (size_t i = backgroundItems_; i < items.size(); ++i) DrawItemQuad(items[i], *camera, height);
  lastView_ = view;
  lastItems_ = std::move(items);
  scaled_.EndFrame();
}

void RoomRenderer::DrawItemQuad(const DrawItem& item, const engine::Camera& camera, float screenHeight) {
  const Picture* picture = item.picture.empty() ? nullptr
                           : item.hologram && item.renderer && item.renderer->sharedMaterial()
                               ? &holograms_.Get(item.picture, *item.renderer->sharedMaterial(), time_, frame_)
                               : &pictures_.Get(item.picture);
  if (picture && picture->loading) return;  // drawn once it has arrived
  glm::vec3 p[4];
  float nearest = 1e30f, farthest = 0.0f;
  for (int i = 0; i < 4; ++i) {
    p[i] = camera.WorldToScreenPoint(item.corners[size_t(i)]);
    if (p[i].z <= camera.nearClipPlane) return;  // partly behind the eye: left out rather than torn
    nearest = std::min(nearest, p[i].z);
    farthest = std::max(farthest, p[i].z);
  }
  if (!picture || !picture->texture) {
    DrawTriangles(item, nullptr, camera, nearest, farthest);
    return;
  }
  const bool level = std::abs(p[0].y - p[1].y) < 1.0f && std::abs(p[3].y - p[2].y) < 1.0f;
  const float width = std::abs(p[1].x - p[0].x);
  const float lean = std::max(std::abs(p[0].x - p[3].x), std::abs(p[1].x - p[2].x));
  // Only a picture that recedes (a floor) needs its rows; a leaning one (a door seen from
  // above) keeps straight edges as triangles, which rows cut to whole pixels would step.
  const float bottomDepth = (p[0].z + p[1].z) * 0.5f, topDepth = (p[3].z + p[2].z) * 0.5f;
  const bool receding = std::max(bottomDepth, topDepth) > std::min(bottomDepth, topDepth) * 1.08f;
  if (level && lean <= std::max(2.0f, 0.03f * width))
    DrawUpright(item, *picture, p);
  else if (level && receding && std::abs(p[0].y - p[3].y) >= 1.0f)
    DrawLevelRows(item, *picture, p, camera, screenHeight);
  else
    DrawTriangles(item, picture->texture, camera, nearest, farthest);
}

void RoomRenderer::DrawUpright(const DrawItem& item, const Picture& picture, const glm::vec3 (&p)[4]) {
  float left = (p[0].x + p[3].x) * 0.5f, right = (p[1].x + p[2].x) * 0.5f;
  float bottom = (p[0].y + p[1].y) * 0.5f, top = (p[2].y + p[3].y) * 0.5f;
  CopySpan(item, picture, left, right, bottom, top, 0.0f, 1.0f);
}

void RoomRenderer::DrawLevelRows(const DrawItem& item, const Picture& picture, const glm::vec3 (&p)[4],
                                 const engine::Camera& camera, float screenHeight) {
  // Along the picture's height s (0 at its bottom edge, 1 at its top) the screen row y moves
  // as a perspective does: (h/2 - y) * depth grows evenly with s. That turns a row back into s.
  const float half = screenHeight * 0.5f;
  const float y0 = (p[0].y + p[1].y) * 0.5f, y1 = (p[3].y + p[2].y) * 0.5f;
  const float d0 = (p[0].z + p[1].z) * 0.5f, d1 = (p[3].z + p[2].z) * 0.5f;
  const float k0 = (half - y0) * d0, k1 = (half - y1) * d1;
  auto sAt = [&](float y) {
    if (camera.orthographic) return (y - y0) / (y1 - y0);
    float a = half - y, denom = a * (d1 - d0) - (k1 - k0);
    return std::abs(denom) < 1e-9f ? 0.0f : (k0 - a * d0) / denom;
  };
  const auto& c = item.corners;
  const int first = int(std::floor(std::max(0.0f, std::min(y0, y1))));
  const int last = int(std::ceil(std::min(screenHeight, std::max(y0, y1))));
  for (int y = first; y < last; ++y) {
    float sa = std::clamp(sAt(float(y)), 0.0f, 1.0f), sb = std::clamp(sAt(float(y + 1)), 0.0f, 1.0f);
    if (std::abs(sb - sa) < 1e-7f) continue;
    float mid = (sa + sb) * 0.5f;
    float xl = camera.WorldToScreenPoint(glm::mix(c[0], c[3], mid)).x;
    float xr = camera.WorldToScreenPoint(glm::mix(c[1], c[2], mid)).x;
    CopySpan(item, picture, xl, xr, float(y), float(y + 1), sa, sb);
  }
}

void RoomRenderer::CopySpan(const DrawItem& item, const Picture& picture, float x0, float x1, float y0, float y1,
                            float v0, float v1) {
  SDL_SetTextureColorMod(picture.texture, Channel(item.tint.r), Channel(item.tint.g), Channel(item.tint.b));
  SDL_SetTextureAlphaMod(picture.texture, Channel(item.tint.a));
  // Cut where the slid texture wraps round, across and up.
  float us[3] = {0.0f, 1.0f, 1.0f};
  int nu = 1;
  if (float seam = std::ceil(item.offset.x) - item.offset.x; seam > 1e-4f && seam < 1.0f - 1e-4f) {
    us[1] = seam;
    nu = 2;
  }
  float vlo = std::min(v0, v1), vhi = std::max(v0, v1);
  float vs[3] = {vlo, vhi, vhi};
  int nv = 1;
  float vseam = std::ceil(vlo + item.offset.y) - item.offset.y;
  if (vseam > vlo + 1e-6f && vseam < vhi - 1e-6f) {
    vs[1] = vseam;
    nv = 2;
  }
  const float W = float(picture.width), H = float(picture.height);
  for (int j = 0; j < nv; ++j) {
    auto [tv0, tv1] = Wrapped(vs[j], vs[j + 1], item.offset.y);
    // Screen rows of this band: y0 is where v0 falls, y1 where v1 does.
    float ya = y0 + (y1 - y0) * (vs[j] - v0) / (v1 - v0), yb = y0 + (y1 - y0) * (vs[j + 1] - v0) / (v1 - v0);
    int srcTop = int(std::floor((1.0f - tv1) * H));
    int srcRows = std::max(1, int(std::lround((tv1 - tv0) * H)));
    srcTop = std::clamp(srcTop, 0, std::max(0, picture.height - srcRows));
    for (int i = 0; i < nu; ++i) {
      auto [tu0, tu1] = Wrapped(us[i], us[i + 1], item.offset.x);
      float xa = x0 + (x1 - x0) * us[i], xb = x0 + (x1 - x0) * us[i + 1];
      if (item.flipX) {  // the picture's columns run the other way; so does its cut
        xa = x1 - (x1 - x0) * us[i + 1];
        xb = x1 - (x1 - x0) * us[i];
      }
      SDL_Rect src{int(std::floor(tu0 * W)), srcTop, std::max(1, int(std::lround((tu1 - tu0) * W))), srcRows};
      SDL_FRect dst{std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa), std::max(std::abs(yb - ya), 1.0f)};
      if (dst.w <= 0.0f) continue;
      // Whole pixels on screen, cut as the renderer cuts a stretched copy: a stretched copy kept
      // from the last frames lands on exactly the same pixels when it is copied plainly.
      const SDL_Rect at{int(dst.x), int(dst.y), std::max(1, int(dst.w)), std::max(1, int(dst.h))};
      if (at.w != src.w || at.h != src.h) {
        if (SDL_Texture* kept = scaled_.Get(picture.texture, src, at.w, at.h, item.flipX)) {
          SDL_SetTextureColorMod(kept, Channel(item.tint.r), Channel(item.tint.g), Channel(item.tint.b));
          SDL_SetTextureAlphaMod(kept, Channel(item.tint.a));
          SDL_RenderCopy(renderer_, kept, nullptr, &at);
          continue;
        }
      }
      // The plain copy is the software renderer's fast path; a mirrored one takes the slow one.
      if (item.flipX)
        SDL_RenderCopyExF(renderer_, picture.texture, &src, &dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
      else
        SDL_RenderCopyF(renderer_, picture.texture, &src, &dst);
    }
  }
}

void RoomRenderer::DrawTriangles(const DrawItem& item, SDL_Texture* texture, const engine::Camera& camera,
                                 float nearest, float farthest) {
  // A picture seen at a slant is cut into cells so that it keeps roughly its perspective.
  const int steps = farthest > nearest * 1.08f ? 10 : 1;
  auto us = Cuts(steps, item.offset.x), vs = Cuts(steps, item.offset.y);
  const SDL_Color color{Channel(item.tint.r), Channel(item.tint.g), Channel(item.tint.b), Channel(item.tint.a)};
  const auto& c = item.corners;
  auto world = [&](float t, float s) { return glm::mix(glm::mix(c[0], c[1], t), glm::mix(c[3], c[2], t), s); };
  vertices_.clear();
  indices_.clear();
  for (size_t j = 0; j + 1 < vs.size(); ++j) {
    if (vs[j + 1] - vs[j] < 1e-5f) continue;
    auto [v0, v1] = Wrapped(vs[j], vs[j + 1], item.offset.y);
    for (size_t i = 0; i + 1 < us.size(); ++i) {
      if (us[i + 1] - us[i] < 1e-5f) continue;
      auto [u0, u1] = Wrapped(us[i], us[i + 1], item.offset.x);
      if (item.flipX) {
        u0 = 1.0f - u0;
        u1 = 1.0f - u1;
      }
      const float ts[4] = {us[i], us[i + 1], us[i + 1], us[i]}, ss[4] = {vs[j], vs[j], vs[j + 1], vs[j + 1]};
      const float tu[4] = {u0, u1, u1, u0}, tv[4] = {v0, v0, v1, v1};
      int first = int(vertices_.size());
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p = camera.WorldToScreenPoint(world(ts[k], ss[k]));
        // Texture rows run from the top of the file; the world's up is the picture's top.
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {tu[k], 1.0f - tv[k]}});
      }
      for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
    }
  }
  if (!vertices_.empty())
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

}  // namespace app
