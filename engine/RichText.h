#pragma once
// Texts carry a few markup tags: <color=red>…</color> (a colour name or #RRGGBB / #RRGGBBAA),
// <b>…</b>, <i>…</i> and <size=N>…</size>. A text is parsed once into runs that each keep
// one look; a tag that is not one of these, or is not closed properly, stays as plain text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GuiTypes.h"

namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the widget's own colour
  bool bold = false;
  bool italic = false;
  int size = 0;  // pixels; 0: the widget's own size
  bool operator==(const TextRun&) const = default;
};

// The runs of the text in order; neighbouring runs never share a look, and no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text as a reader sees it, the tags taken out.
std::string StripRichText(std::string_view text);
// Puts into `out` the text as the player reads it: stripped of its tags when the style reads
// tags, as it stands otherwise (reusing `out`'s room when there is nothing to strip).
void AssignReadText(std::string& out, std::string_view text, bool richText);
// The text holds at least one tag that ParseRichText understands.
bool HasRichText(std::string_view text);
// A colour by name ("red", "white", ...) or #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine
