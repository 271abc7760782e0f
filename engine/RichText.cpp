/*
 * Turns marked-up text into runs of one look each, or into the bare text. Scan cuts the text into
 * plain pieces and tags, asking ReadTag at each '<' and keeping a stack of open tags.
 * ParseRichText then walks the pieces with a stack of looks, while StripRichText and HasRichText
 * only ask which pieces are plain. Because they share Scan, they agree on what counts as a tag.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

// The style in force at one nesting depth; the defaults mean the widget's own colour and size.
struct Look {
  std::optional<Color> color;
  bool bold = false;
  bool italic = false;
  int size = 0;
};

enum class TagKind { Color, Bold, Italic, Size };

struct Tag {
  TagKind kind;
  bool closing = false;
  Look look;  // an opening tag: the look it sets (only its own field counts)
  // Counts both brackets, so adding it to the tag's start gives the first character after the tag.
  size_t length = 0;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns -1 for a character that is no hex digit, which ParseColor uses to refuse the whole
// colour.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The tag that starts at text[i] (a '<'), if it is one the texts use.
std::optional<Tag> ReadTag(std::string_view text, size_t i) {
  // The nearest '>' ends the tag, even inside quotes. For "<size=20>" at i = 0, end is 8, the
  // inner text is "size=20" and the length is 9.
  const size_t end = text.find('>', i);
  if (end == text.npos) return std::nullopt;
  std::string_view inner = text.substr(i + 1, end - i - 1);
  Tag tag{TagKind::Bold};
  tag.length = end - i + 1;
  if (!inner.empty() && inner[0] == '/') {
    tag.closing = true;
    inner.remove_prefix(1);
  }
  std::string_view name = inner, value;
  if (size_t eq = inner.find('='); eq != inner.npos) {
    name = inner.substr(0, eq);
    value = inner.substr(eq + 1);
    // Quotes come off only as a matching pair; the size test keeps a single quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  const std::string n = Lower(name);
  if (n == "b")
    tag.kind = TagKind::Bold;
  else if (n == "i")
    tag.kind = TagKind::Italic;
  else if (n == "color")
    tag.kind = TagKind::Color;
  else if (n == "size")
    tag.kind = TagKind::Size;
  else
    return std::nullopt;
  const bool takesValue = tag.kind == TagKind::Color || tag.kind == TagKind::Size;
  // A closing tag may hold nothing but its name. Comparing the sizes also refuses "</b=>", whose
  // value is empty although an '=' is there.
  if (tag.closing) return value.empty() && inner.size() == name.size() ? std::optional(tag) : std::nullopt;
  // The inner text is longer than the name exactly when it has an '=', so this refuses both
  // "<b=1>" and "<color>".
  if (takesValue != (inner.size() != name.size())) return std::nullopt;
  switch (tag.kind) {
    case TagKind::Bold:
      tag.look.bold = true;
      break;
    case TagKind::Italic:
      tag.look.italic = true;
      break;
    case TagKind::Color:
      tag.look.color = ParseColor(value);
      if (!tag.look.color) return std::nullopt;
      break;
    case TagKind::Size: {
      int size = 0;
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
      // The number must fill the whole value and lie in 1 to 500: "12px" stops early at 'p', and a
      // number too big for int sets the error code.
      if (ec != std::errc() || p != value.data() + value.size() || size <= 0 || size > 500) return std::nullopt;
      tag.look.size = size;
      break;
    }
  }
  return tag;
}

// Scans the text into pieces of plain text and tags; a closing tag that matches no open one,
// or an opening tag left open at the end, is plain text after all.
struct Piece {
  size_t begin = 0, end = 0;  // of the text
  std::optional<Tag> tag;
  bool plain() const { return !tag; }
};

std::vector<Piece> Scan(std::string_view text) {
  std::vector<Piece> pieces;
  std::vector<size_t> open;  // indexes of opening tags in pieces
  size_t i = 0, plainStart = 0;
  // Emits the plain text gathered since the last tag; between two adjacent tags there is none, and
  // no empty piece is made.
  auto flush = [&](size_t upTo) {
    if (upTo > plainStart) pieces.push_back({plainStart, upTo, std::nullopt});
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::optional<Tag> tag = ReadTag(text, i);
    if (!tag) {
      // Moves on by one character only, since a real tag may start before the '>' just found: in
      // "<<b>" the first '<' fails and the second opens bold.
      ++i;
      continue;
    }
    if (tag->closing) {
      // Tags close in order: only the innermost open tag of the same kind can be closed.
      if (open.empty() || pieces[open.back()].tag->kind != tag->kind) {
        // plainStart stays where it was, so the refused tag joins the surrounding plain text. In
        // "<b><i>x</b></i>" the "</b>" meets an open italic and is kept as text, "</i>" closes the
        // italic, and the leading "<b>" ends up as plain text too.
        i += tag->length;
        continue;  // stays in the plain text
      }
      open.pop_back();
    }
    flush(i);
    pieces.push_back({i, i + tag->length, tag});
    if (!tag->closing) open.push_back(pieces.size() - 1);
    i += tag->length;
    plainStart = i;
  }
  flush(text.size());
  // The piece keeps its range, so the tag's characters are still shown. Afterwards each opening
  // tag left has its closing one, which the stack in ParseRichText relies on.
  for (size_t k : open) pieces[k].tag.reset();  // never closed: plain text
  return pieces;
}

bool SameLook(const TextRun& r, const Look& l) {
  return r.color == l.color && r.bold == l.bold && r.italic == l.italic && r.size == l.size;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
  static constexpr std::array<std::pair<std::string_view, Color>, 16> kNames{{
      {"black", {0, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"gold", {1, 0.84f, 0, 1}},
  }};
  if (!value.empty() && value[0] == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and stays so for six digits. Each pair of digits makes one channel: "80"
    // is 8 * 16 + 0 = 128, or about 0.502.
    float c[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < hex.size() / 2; ++k) {
      const int hi = Hex(hex[2 * k]), lo = Hex(hex[2 * k + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[k] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  // Names match in any letter case, as the table is all lower case.
  const std::string name = Lower(value);
  for (const auto& [n, color] : kNames)
    if (n == name) return color;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  // The bottom entry is the plain look. Scan leaves tags balanced, so pop_back cannot remove it
  // and back() has something to return.
  std::vector<Look> looks{Look{}};
  for (const Piece& p : Scan(text)) {
    if (p.tag) {
      if (p.tag->closing) {
        looks.pop_back();
      } else {
        // Starts from the enclosing look and changes one field, so nested tags add up and popping
        // brings the outer look back whole.
        Look next = looks.back();
        const Look& set = p.tag->look;
        switch (p.tag->kind) {
          case TagKind::Bold:
            next.bold = true;
            break;
          case TagKind::Italic:
            next.italic = true;
            break;
          case TagKind::Color:
            next.color = set.color;
            break;
          case TagKind::Size:
            next.size = set.size;
            break;
        }
        looks.push_back(next);
      }
      continue;
    }
    const Look& look = looks.back();
    std::string_view part = text.substr(p.begin, p.end - p.begin);
    // Pieces with equal looks can meet, as when an unclosed tag became plain: "a<b>c" gives three
    // pieces but one run. Joining them keeps neighbouring runs different.
    if (!runs.empty() && SameLook(runs.back(), look)) {
      runs.back().text.append(part);
    } else {
      runs.push_back({std::string(part), look.color, look.bold, look.italic, look.size});
    }
  }
  return runs;
}

std::string StripRichText(std::string_view text) {
  if (text.find('<') == text.npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (const Piece& p : Scan(text))
    if (p.plain()) out.append(text.substr(p.begin, p.end - p.begin));
  return out;
}

bool HasRichText(std::string_view text) {
  if (text.find('<') == text.npos) return false;
  return std::ranges::any_of(Scan(text), [](const Piece& p) { return !p.plain(); });
}

void AssignReadText(std::string& out, std::string_view text, bool richText) {
  if (richText && text.find('<') != text.npos)
    out = StripRichText(text);
  else
    out.assign(text);
}

}  // namespace engine
