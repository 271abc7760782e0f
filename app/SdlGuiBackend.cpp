/*
 * Draws boxes, pictures, triangles and texts through one SDL renderer, and measures texts for
 * whoever lays out the interface. Plain text becomes one cached white texture that is tinted when
 * drawn; text with markup is first split into placed words, each of which then goes through the
 * same texture cache. Fonts are opened on demand per size and style. BeginFrame advances the frame
 * counter that stamps cached texts and layouts, and EndFrame drops those that have gone unused, so
 * the two must bracket each frame's drawing.
 */
#include "app/SdlGuiBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/RichText.h"

namespace app {
namespace {

using engine::Rect;
using engine::TextAnchor;

// Position and size are rounded separately, so a width stays the same wherever the box stands:
// 20.4 gives 20 at any x.
SDL_Rect ToSdl(const Rect& r) {
  return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height))};
}

// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and values above 1 stay
// at 255.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Reads a font of the bundle now: texts are drawn from the first frame and cannot wait for
// a load to arrive, so this is the one place the interface blocks on the store.
engine::FontPtr ReadFont(const std::string& root, const std::string& reference) {
  std::string error;
  auto font =
      std::static_pointer_cast<engine::Font>(engine::AssetStore::Read(root, reference, engine::AssetKind::Font, error));
  if (!font) engine::Log::Error("The font " + reference + " could not be loaded: " + error);
  return font;
}

// Where the text's box sits in its rectangle.
void Align(TextAnchor a, const Rect& r, int w, int h, float& x, float& y) {
  // 0, 1 and 2 stand for left, centre and right in col, and for top, middle and bottom in row.
  int col = 0, row = 0;
  switch (a) {
    case TextAnchor::UpperLeft:
      break;
    case TextAnchor::UpperCenter:
      col = 1;
      break;
    case TextAnchor::UpperRight:
      col = 2;
      break;
    case TextAnchor::MiddleLeft:
      row = 1;
      break;
    case TextAnchor::MiddleCenter:
      row = 1;
      col = 1;
      break;
    case TextAnchor::MiddleRight:
      row = 1;
      col = 2;
      break;
    case TextAnchor::LowerLeft:
      row = 2;
      break;
    case TextAnchor::LowerCenter:
      row = 2;
      col = 1;
      break;
    case TextAnchor::LowerRight:
      row = 2;
      col = 2;
      break;
  }
  // A text 40 wide in a rectangle 100 wide starts 0, 30 or 60 from its left edge. A text 140 wide
  // and centred starts at -20, sticking out equally on both sides.
  x = r.x + (col == 0 ? 0 : col == 1 ? (r.width - float(w)) / 2 : r.width - float(w));
  y = r.y + (row == 0 ? 0 : row == 1 ? (r.height - float(h)) / 2 : r.height - float(h));
}

}  // namespace

SdlGuiBackend::SdlGuiBackend(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {
  regular_ = ReadFont(assetsDir_, "fonts/DejaVuSans");
  bold_ = ReadFont(assetsDir_, "fonts/DejaVuSans-Bold");
  // Without the bold face, bold text is drawn in the regular one. If that is missing too, Font
  // returns null and no text is drawn.
  if (!bold_) bold_ = regular_;
  // Applies to the filled and outlined shapes, whose alpha would otherwise be ignored.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The fonts are closed here in the body, while regular_ and bold_ still hold the bytes they read
// from; the members go afterwards.
SdlGuiBackend::~SdlGuiBackend() {
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

void SdlGuiBackend::BeginFrame() { ++frame_; }

void SdlGuiBackend::EndFrame() {
  // Texts not shown for a few seconds are let go.
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last drawn in frame 100 is dropped at the end of frame 401, the first time the
    // difference exceeds 300. The texture is destroyed before its entry, which holds the only
    // pointer to it.
    if (frame_ - it->second.lastFrame > 300) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(layouts_, [&](const auto& entry) { return frame_ - entry.second.lastFrame > 300; });
  // Measurements carry no frame stamp, so the whole cache is emptied once it grows past 4096
  // entries. MeasureText returns copies, so nothing is left pointing into it.
  if (measured_.size() > 4096) measured_.clear();
}

TTF_Font* SdlGuiBackend::Font(int size, bool bold, bool italic) const {
  // Clamped before the key is made, so sizes 3 and 6 share one open font.
  size = std::clamp(size, 6, 200);
  // The style packs into 0 to 3: bold adds 1 and italic adds 2.
  auto key = std::make_pair(size, int(bold) + 2 * int(italic));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const engine::FontPtr& file = bold ? bold_ : regular_;
  TTF_Font* font = nullptr;
  if (file && file->bytes) {
    const std::string& bytes = *file->bytes;
    // The open font goes on reading glyphs from these bytes, which are not copied here; freesrc
    // only frees the SDL wrapper around them.
    font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), /*freesrc=*/1, size);
    if (!font)
      engine::Log::Error("The font " + file->name + " could not be opened: " + TTF_GetError());
    else if (italic)
      TTF_SetFontStyle(font, TTF_STYLE_ITALIC);  // the bundle has no italic face: slanted
  }
  // A null is stored as well, so a font that fails to open is logged once per size and style and
  // not in every frame.
  fonts_[key] = font;
  return font;
}

const SdlGuiBackend::CachedText& SdlGuiBackend::Text(std::string_view text, int size, bool bold, int wrap,
                                                     bool italic) {
  // Besides its arguments the method reads align_, which must be set before the call and is part
  // of the key. The returned reference holds until the entry is dropped in EndFrame.
  TextKey key{std::string(text), size, int(bold) + 2 * int(italic), wrap, align_};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    CachedText entry;
    if (TTF_Font* font = Font(size, bold, italic)) {
      // Rendered in white so that the colour can be applied at draw time; a text that fades or
      // changes colour needs no new texture.
      SDL_Color white{255, 255, 255, 255};
      // The alignment is a setting of the font, which other texts share, so it is set again before
      // each rendering.
      TTF_SetFontWrappedAlign(font, align_);
      SDL_Surface* surface = wrap > 0
                                 ? TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), white, Uint32(wrap))
                                 : TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), white);
      if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
      }
    }
    // Stored even without a texture, so a text that cannot be rendered is not tried again in every
    // frame; callers check for null.
    it = texts_.emplace(std::move(key), entry).first;
  }
  it->second.lastFrame = frame_;
  return it->second;
}

void SdlGuiBackend::DrawBox(const Rect& rect, const engine::GUIStyle& style, engine::Color color,
                            engine::GuiControlState state) {
  SDL_Rect r = ToSdl(rect);
  const StorePictures::Picture* background =
      style.background ? &pictures_.Get(style.background->name, style.background->bytes) : nullptr;
  if (background && background->loading) return;  // drawn once its picture is in
  if (SDL_Texture* picture = background ? background->texture : nullptr) {
    // Tint and alpha stay on the texture after a draw, so they are set each time; another widget
    // may use the same picture with another colour.
    SDL_SetTextureColorMod(picture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(picture, Byte(color.a));
    SDL_RenderCopy(renderer_, picture, nullptr, &r);
    return;
  }
  // No picture for the skin: a quiet panel in the box's colour.
  float lift = state == engine::GuiControlState::Hover ? 0.08f : state == engine::GuiControlState::Active ? 0.16f : 0;
  SDL_SetRenderDrawColor(renderer_, Byte(0.18f + lift), Byte(0.2f + lift), Byte(0.26f + lift), Byte(0.82f * color.a));
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawColor(renderer_, Byte(0.55f), Byte(0.6f), Byte(0.7f), Byte(0.9f * color.a));
  SDL_RenderDrawRect(renderer_, &r);
}

// Works in two passes: the first breaks the runs into words and lines and notes each line's size,
// the second shifts the words for alignment and stacks the lines. It leaves lastFrame to the
// caller.
SdlGuiBackend::Layout SdlGuiBackend::MakeLayout(std::string_view text, int size, bool bold, int wrap, int align,
                                                bool rich) const {
  Layout layout;
  std::vector<engine::TextRun> runs;
  if (rich)
    runs = engine::ParseRichText(text);
  else
    runs.push_back({std::string(text)});
  // Each line: its words, its width and height; words keep their trailing spaces.
  struct Line {
    size_t first = 0;
    int width = 0, height = 0;
  };
  std::vector<Line> lines{{}};
  int x = 0;
  int inked = 0;  // the line's width without the spaces after its last word
  auto width = [](TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (font && !s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  // Closes the current line and opens one whose first word is the next to be added. Line ranges
  // are thus indices into layout.words, and an empty line has the same start as its successor.
  auto newLine = [&] {
    lines.back().width = inked;
    lines.push_back({layout.words.size()});
    x = inked = 0;
  };
  for (const engine::TextRun& run : runs) {
    const int runSize = run.size > 0 ? run.size : size;
    const bool runBold = bold || run.bold;
    TTF_Font* font = Font(runSize, runBold, run.italic);
    const int skip = font ? TTF_FontLineSkip(font) : runSize;
    size_t i = 0;
    while (i <= run.text.size()) {
      if (i < run.text.size() && run.text[i] == '\n') {
        lines.back().height = std::max(lines.back().height, skip);
        newLine();
        ++i;
        continue;
      }
      // A word and the spaces after it.
      size_t end = i;
      while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
      while (end < run.text.size() && run.text[end] == ' ') ++end;
      // Only the end of the run gets here, since a word, a space or a line feed would have moved
      // on. An empty run ends the same way.
      if (end == i) break;
      std::string word = run.text.substr(i, end - i);
      // For a piece made only of spaces the search finds nothing, npos + 1 wraps to 0, and bare is
      // empty with width 0.
      std::string bare = word.substr(0, word.find_last_not_of(' ') + 1);
      const int w = width(font, word);
      const int bareWidth = word.size() == bare.size() ? w : width(font, bare);
      // Only the inked part must fit: with wrap 100 and x at 60, a word of 38 stays and one of 45
      // moves down. At x 0 a word wider than the wrap is left whole, as a new line would not help.
      if (wrap > 0 && x > 0 && x + bareWidth > wrap) newLine();
      PlacedWord placed{word, runSize, runBold, run.italic, run.color.value_or(engine::Color{}), run.color.has_value(),
                        x,    0};
      layout.words.push_back(std::move(placed));
      // The tallest font on a line sets its height, so runs of different sizes do not overlap the
      // line below.
      lines.back().height = std::max(lines.back().height, skip);
      inked = x + bareWidth;
      x += w;
      i = end;
    }
  }
  lines.back().width = inked;
  // Lines stacked, each lined up in the text's width; a line of only a line feed keeps a
  // line's height.
  int y = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Reached by a line without words or line feed, such as an empty text or what follows a final
    // line feed.
    if (lines[l].height == 0) lines[l].height = Font(size, bold) ? TTF_FontLineSkip(Font(size, bold)) : size;
    layout.width = std::max(layout.width, lines[l].width);
  }
  for (size_t l = 0; l < lines.size(); ++l) {
    const size_t last = l + 1 < lines.size() ? lines[l + 1].first : layout.words.size();
    // In a text 200 wide, a line of 120 moves right by 40 when centred and by 80 when
    // right-aligned.
    const int shift = align == TTF_WRAPPED_ALIGN_CENTER  ? (layout.width - lines[l].width) / 2
                      : align == TTF_WRAPPED_ALIGN_RIGHT ? layout.width - lines[l].width
                                                         : 0;
    for (size_t k = lines[l].first; k < last; ++k) {
      layout.words[k].x += shift;
      layout.words[k].y = y;
    }
    y += lines[l].height;
  }
  layout.height = y;
  return layout;
}

const SdlGuiBackend::Layout& SdlGuiBackend::RichLayout(std::string_view text, int size, bool bold, int wrap) {
  // The alignment belongs to the key because the shifts are already built into the stored word
  // positions.
  LayoutKey key{std::string(text), size, bold, wrap, align_};
  auto it = layouts_.find(key);
  if (it == layouts_.end()) it = layouts_.emplace(key, MakeLayout(text, size, bold, wrap, align_, true)).first;
  it->second.lastFrame = frame_;
  return it->second;
}

void SdlGuiBackend::DrawText(const Rect& rect, std::string_view text, const engine::GUIStyle& style,
                             engine::Color color) {
  int size = style.fontSize > 0 ? style.fontSize : engine::kDefaultFontSize;
  bool bold = style.fontStyle == engine::FontStyle::Bold || style.fontStyle == engine::FontStyle::BoldAndItalic;
  // At least 1, because 0 means no wrapping: a rectangle 0.4 wide would otherwise turn wrapping
  // off.
  int wrap = style.wordWrap ? std::max(1, int(rect.width)) : 0;
  switch (style.alignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      align_ = TTF_WRAPPED_ALIGN_CENTER;
      break;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      align_ = TTF_WRAPPED_ALIGN_RIGHT;
      break;
    default:
      align_ = TTF_WRAPPED_ALIGN_LEFT;
      break;
  }
  if (style.richText && engine::HasRichText(text)) {
    // Copied: drawing the words may add to the caches the layout lives in.
    const Layout layout = RichLayout(text, size, bold, wrap);
    float x, y;
    Align(style.alignment, rect, layout.width, layout.height, x, y);
    const int keep = align_;
    // Words are already placed, so they are rendered with one fixed alignment; the same word then
    // shares a texture between left, centred and right-aligned texts.
    align_ = TTF_WRAPPED_ALIGN_LEFT;
    for (const PlacedWord& word : layout.words) {
      const CachedText& t = Text(word.text, word.size, word.bold, 0, word.italic);
      if (!t.texture) continue;
      // A word's own colour still fades with the widget: alpha 0.5 in a widget at 0.5 is drawn at
      // 0.25.
      engine::Color c =
          word.ownColor ? engine::Color{word.color.r, word.color.g, word.color.b, word.color.a * color.a} : color;
      // The origin is rounded once and whole offsets are added, so the gaps between words do not
      // change as the text moves.
      SDL_Rect dst{int(std::lround(x)) + word.x, int(std::lround(y)) + word.y, t.width, t.height};
      SDL_SetTextureColorMod(t.texture, Byte(c.r), Byte(c.g), Byte(c.b));
      SDL_SetTextureAlphaMod(t.texture, Byte(c.a));
      SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
    }
    align_ = keep;
    return;
  }
  const CachedText& t = Text(text, size, bold, wrap);
  if (!t.texture) return;
  float x, y;
  Align(style.alignment, rect, t.width, t.height, x, y);
  SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), t.width, t.height};
  SDL_SetTextureColorMod(t.texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(t.texture, Byte(color.a));
  SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

void SdlGuiBackend::DrawTexture(const Rect& rect, const engine::Texture& texture, const Rect& texCoords,
                                engine::Color color) {
  SDL_Rect dst = ToSdl(rect);
  const StorePictures::Picture& shown = pictures_.Get(texture.name, texture.bytes);
  // Still loading draws nothing; the square below is for a picture that has finished loading
  // without a texture.
  if (shown.loading) return;
  SDL_Texture* picture = shown.texture;
  if (!picture) {
    // A picture that is not shipped yet: a soft square keeps the layout readable.
    SDL_SetRenderDrawColor(renderer_, Byte(color.r * 0.6f), Byte(color.g * 0.6f), Byte(color.b * 0.7f),
                           Byte(0.35f * color.a));
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  const int w = shown.width, h = shown.height;
  // texCoords are fractions of the picture: x 0.5 and width 0.5 of a picture 64 wide select the
  // pixels from 32 to 64.
  SDL_Rect src{int(texCoords.x * float(w)), int(texCoords.y * float(h)), int(texCoords.width * float(w)),
               int(texCoords.height * float(h))};
  SDL_SetTextureColorMod(picture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(picture, Byte(color.a));
  SDL_RenderCopy(renderer_, picture, &src, &dst);
}

void SdlGuiBackend::DrawTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, engine::Color color) {
  const SDL_Color fill{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  const SDL_Vertex corners[3] = {{{a.x, a.y}, fill, {0, 0}}, {{b.x, b.y}, fill, {0, 0}}, {{c.x, c.y}, fill, {0, 0}}};
  SDL_RenderGeometry(renderer_, nullptr, corners, 3, nullptr, 0);
}

float SdlGuiBackend::CalcHeight(const engine::GUIStyle& style, std::string_view text, float width) const {
  TTF_Font* font =
      Font(style.fontSize > 0 ? style.fontSize : engine::kDefaultFontSize, style.fontStyle == engine::FontStyle::Bold);
  if (!font) return GuiBackend::CalcHeight(style, text, width);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
  // Estimates the lines from the text's unbroken length: 250 wide in a width of 100 gives 3. The
  // inner max avoids dividing by zero, the outer one gives empty text a line.
  int lines = std::max(1, int(std::ceil(float(w) / std::max(1.0f, width))));
  return float(lines * TTF_FontLineSkip(font));
}

glm::vec2 SdlGuiBackend::MeasureText(const engine::GUIStyle& style, std::string_view text, int size,
                                     float wrapWidth) const {
  if (!Font(size, false)) return GuiBackend::MeasureText(style, text, size, wrapWidth);
  const bool bold = style.fontStyle == engine::FontStyle::Bold || style.fontStyle == engine::FontStyle::BoldAndItalic;
  const int wrap = wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0;
  // The last slot holds the markup flag here, not an alignment as in layouts_. Alignment does not
  // affect the size, so the layout is made left-aligned.
  LayoutKey key{std::string(text), size, bold, wrap, int(style.richText)};
  auto it = measured_.find(key);
  if (it != measured_.end()) return it->second;
  const Layout layout = MakeLayout(text, size, bold, wrap, TTF_WRAPPED_ALIGN_LEFT, style.richText);
  const glm::vec2 m{float(layout.width), float(layout.height)};
  measured_.emplace(std::move(key), m);
  return m;
}

}  // namespace app
