#pragma once
// Paints the room behind the interface: the main camera's view of the scene's sprites and
// meshes, back to front, each as its picture from data/ (SVG or PNG, loaded once), tinted by
// its colours and the light, sliding with its texture offset.
#include <SDL.h>

#include <string>
#include <vector>

#include "app/HologramPictures.h"
#include "app/RoomDrawList.h"
#include "app/ScaledPictures.h"
#include "app/StorePictures.h"

namespace engine {
class Engine;
}

namespace app {

class RoomRenderer {
 public:
  explicit RoomRenderer(SDL_Renderer* renderer);
  ~RoomRenderer();
  RoomRenderer(const RoomRenderer&) = delete;
  RoomRenderer& operator=(const RoomRenderer&) = delete;

  // Clears the frame and paints the room as the engine's main camera sees it (only the
  // background colour while there is no camera, as on the loading screen).
  void Draw(engine::Engine& engine);
  // The last frame drew every picture it wanted (none was still on its way).
  bool complete() const { return !picturesPending_; }

 private:
  using Picture = StorePictures::Picture;
  void DrawItemQuad(const DrawItem& item, const engine::Camera& camera, float screenHeight);
  // The three ways a picture reaches the screen, cheapest first: an upright picture facing
  // the camera as one stretched copy; a picture whose sides stay level on screen (a floor)
  // row by row, which keeps its perspective exact; anything else as cut-up triangles.
  void DrawUpright(const DrawItem& item, const Picture& picture, const glm::vec3 (&p)[4]);
  void DrawLevelRows(const DrawItem& item, const Picture& picture, const glm::vec3 (&p)[4],
                     const engine::Camera& camera, float screenHeight);
  void DrawTriangles(const DrawItem& item, SDL_Texture* texture, const engine::Camera& camera, float nearest,
                     float farthest);
  // One stretch of a picture: the texture's columns u0..u1 of row band v0..v1 (0..1, wrapping
  // with the item's offset) into the screen span x0..x1, y0..y1.
  void CopySpan(const DrawItem& item, const Picture& picture, float x0, float x1, float y0, float y1, float v0,
                float v1);

  // What the camera is and the screen's size: the kept background is only valid for one.
  struct View {
    glm::mat4 place{1.0f};
    float fieldOfView = 0, orthographicSize = 0;
    bool orthographic = false;
    int width = 0, height = 0;
    bool operator==(const View&) const = default;
  };

  SDL_Renderer* renderer_;
  // The pictures at the back that did not change, painted once into `background_`.
  SDL_Texture* background_ = nullptr;
  int backgroundWidth_ = 0, backgroundHeight_ = 0;
  size_t backgroundItems_ = 0;
  bool picturesPending_ = false;  // a picture of this frame is still loading
  View lastView_;
  std::vector<DrawItem> lastItems_;
  StorePictures pictures_{renderer_};
  ScaledPictures scaled_{renderer_};
  HologramPictures holograms_{renderer_};
  int frame_ = 0;
  double time_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace app
