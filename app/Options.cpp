/*
 * Turns the argument list into an Options value in one left-to-right pass, and holds the help
 * text. The first bad argument ends the pass with `error` filled and no Options, so nothing
 * half-read reaches the caller. Combinations are not checked: --screenshot without --frames passes
 * here. A repeated option overwrites its earlier value, and --help does not stop the pass, so a
 * bad argument after it still fails.
 */
#include "app/Options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace app {

const char* UsageText() {
  return "Usage: quillow [options]\n"
         "Look after a character whose needs fall in real time, even while the game is closed.\n"
         "\n"
         "  --data-dir DIR          where the saved game lives (default ~/.local/share/quillow)\n"
         "  --now \"YYYY-MM-DD HH:MM:SS\"  start the wall clock at this local time\n"
         "  --frames N              run N frames, print a summary of the game and quit\n"
         "  --screenshot FILE.png   with --frames or --script: write the last frame to a picture\n"
         "  --server-url URL        the game server to talk to\n"
         "  --lang NAME             the language of the texts\n"
         "  --script FILE           play the steps of a script of inputs (see README) and quit;\n"
         "                          fails naming the line of the first step that failed\n"
         "  --widget[=json]         print the character's state now for a desktop panel, as a line\n"
         "                          or as the JSON of a waybar module, and quit\n"
         "  --help                  this text\n"
         "  --version               the version\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read it as an option. It
    // is taken whatever it looks like: "--lang --help" sets lang to "--help".
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--version")
      o.version = true;
    else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (arg == "--server-url") {
      if (!value(o.serverUrl)) return std::nullopt;
    } else if (arg == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (arg == "--now") {
      if (!value(v)) return std::nullopt;
      auto at = engine::ParseDateTime(v);
      if (!at) {
        error = "--now wants a local time like \"2026-12-23 18:30:00\", not \"" + v + "\"";
        return std::nullopt;
      }
      // The game's clock and its saved date hold the years 1970 to 9999.
      if (engine::Year(*at) < 1970 || engine::Year(*at) > 9999) {
        error = "--now wants a year from 1970 to 9999, not " + std::to_string(engine::Year(*at));
        return std::nullopt;
      }
      // The text is kept, not the parsed time; parsing here serves only to check it.
      o.now = v;
    } else if (arg == "--widget") {
      // An empty string still counts as present, which tells a bare --widget from none at all.
      o.widget = "";
    } else if (arg.starts_with("--widget=")) {
      // The prefix is 9 characters long, so "--widget=json" leaves "json"; "--widget=" leaves an
      // empty text and is refused.
      o.widget = std::string(arg.substr(9));
      if (*o.widget != "json") {
        error = "--widget= takes json (or nothing, for one line), not \"" + *o.widget + "\"";
        return std::nullopt;
      }
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character it cannot use, so "12x" is caught by `end`, while
      // an empty text or a number too large for int sets `ec`. Zero is accepted.
      if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
        error = "--frames wants a whole number of frames, not \"" + v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else {
      error = "unknown option " + std::string(arg) + " (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
