#pragma once
// Draws the interface with SDL2: boxes and pictures with the renderer, texts with SDL2_ttf
// in the DejaVu fonts (Latin and Cyrillic). Pictures and fonts come from the asset store and
// are decoded here from their bytes. A rendered text is kept while it is shown, so a still
// screen does not rasterise its texts every frame. A text with markup is laid out here, word
// by word, each word in its run's font and colour.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/StorePictures.h"
#include "engine/GuiBackend.h"

namespace app {

class SdlGuiBackend : public engine::GuiBackend {
 public:
  // Reads the two fonts of the bundle (fonts/DejaVuSans, fonts/DejaVuSans-Bold) at once.
  SdlGuiBackend(SDL_Renderer* renderer, std::string assetsDir);
  ~SdlGuiBackend() override;

  void BeginFrame() override;
  void EndFrame() override;
  void DrawBox(const engine::Rect& rect, const engine::GUIStyle& style, engine::Color color,
               engine::GuiControlState state) override;
  void DrawText(const engine::Rect& rect, std::string_view text, const engine::GUIStyle& style,
                engine::Color color) override;
  void DrawTexture(const engine::Rect& rect, const engine::Texture& texture, const engine::Rect& texCoords,
                   engine::Color color) override;
  void DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, engine::Color color) override;
  float CalcHeight(const engine::GUIStyle& style, std::string_view text, float width) const override;
  glm::vec2 MeasureText(const engine::GUIStyle& style, std::string_view text, int size, float wrapWidth) const override;

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastFrame = 0;
  };
  using TextKey = std::tuple<std::string, int, int, int, int>;  // text, size, bold+italic, wrap width, alignment

  // One word of a laid-out text, at its place from the text's top left.
  struct PlacedWord {
    std::string text;
    int size = 0;
    bool bold = false, italic = false;
    engine::Color color;
    bool ownColor = false;  // a colour of its own rather than the widget's
    int x = 0, y = 0;
  };
  struct Layout {
    std::vector<PlacedWord> words;
    int width = 0, height = 0;
    long lastFrame = 0;
  };
  using LayoutKey = std::tuple<std::string, int, bool, int, int>;  // text, size, bold, wrap width, alignment

  TTF_Font* Font(int size, bool bold, bool italic = false) const;
  const CachedText& Text(std::string_view text, int size, bool bold, int wrap, bool italic = false);
  Layout MakeLayout(std::string_view text, int size, bool bold, int wrap, int align, bool rich) const;
  const Layout& RichLayout(std::string_view text, int size, bool bold, int wrap);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  // The font files stay in memory as long as any TTF_Font made from them is open.
  engine::FontPtr regular_, bold_;
  mutable std::map<std::pair<int, int>, TTF_Font*> fonts_;  // size, bold + 2 * italic
  std::map<TextKey, CachedText> texts_;
  std::map<LayoutKey, Layout> layouts_;
  mutable std::map<LayoutKey, glm::vec2> measured_;
  StorePictures pictures_{renderer_};
  long frame_ = 0;
  int align_ = TTF_WRAPPED_ALIGN_LEFT;  // how the next wrapped text lines up
};

}  // namespace app
