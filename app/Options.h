#pragma once
// The command line of `quillow`.
#include <optional>
#include <string>

namespace app {

struct Options {
  std::string dataDir;                // --data-dir
  std::optional<std::string> now;     // --now "YYYY-MM-DD HH:MM:SS"
  std::optional<int> frames;          // --frames N
  std::string screenshot;             // --screenshot FILE.png
  std::string serverUrl;              // --server-url URL
  std::string lang;                   // --lang NAME
  std::string script;                 // --script FILE
  std::optional<std::string> widget;  // --widget (""), --widget=json ("json")
  bool help = false;
  bool version = false;
};

// Reads the arguments; on a bad one, fills `error` and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
