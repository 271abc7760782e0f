#include "game/text/Localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "game/data/MainSave.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

std::optional<std::string>& PinnedDeviceLanguage() {
  static std::optional<std::string> pinned;
  return pinned;
}

// "ru_RU.UTF-8" -> "Russian". A code we do not know is handed on as it is.
std::string LanguageFromLocale(const std::string& locale) {
  std::string code = locale.substr(0, locale.find_first_of("_.@"));
  std::string lower = code;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},  {"ru", "Russian"}, {"uk", "Ukrainian"},  {"be", "Belarusian"}, {"kk", "Kazakh"},
      {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"},     {"de", "German"},     {"fr", "French"},
      {"es", "Spanish"},  {"it", "Italian"}, {"pt", "Portuguese"}, {"pl", "Polish"},     {"tr", "Turkish"},
      {"nl", "Dutch"},    {"sv", "Swedish"}, {"fi", "Finnish"},    {"cs", "Czech"},      {"ar", "Arabic"},
  };
  for (auto& [iso, name] : kNames)
    if (lower == iso) return name;
  return code;
}

// "Р" (U+0420): the first letter of the older Cyrillic name of the Russian language.
bool StartsWithCyrillicEr(const std::string& s) { return s.size() >= 2 && s[0] == '\xD0' && s[1] == '\xA0'; }

// The older Cyrillic file name of Russian, its last letter written as "и" and a combining breve.
const std::string kOldRussianFileName = "\u0420\u0443\u0441\u0441\u043A\u0438\u0438\u0306";

std::vector<std::string> SplitOn(const std::string& s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// A count written as a decimal text the way the word-form rule measures it: "123", "15.5".
std::string DecimalText(float n) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}

}  // namespace

void Localization::Configure(const nlohmann::json& fields) {
  ReadField(fields, "langs", langs);
  ReadField(fields, "folder", folder);
}

void Localization::Awake() {
  if (_instance && _instance != this && !_instance->destroyed()) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  ResetPath();
}

std::string Localization::GetText(int v) {
  Localization* l = use();
  if (!l || v <= 0 || size_t(v) > l->text.size()) return "";
  return l->text[size_t(v) - 1];
}

std::vector<std::string> Localization::GetArray(int v, const std::string& s) {
  Localization* l = use();
  if (!l || v <= 0 || size_t(v) > l->text.size()) return {};
  const std::string& line = l->text[size_t(v) - 1];
  if (s.empty()) return {line};
  return SplitOn(line, s[0]);
}

std::string Localization::CurrentName() {
  Localization* l = use();
  return l ? l->saveName : std::string{};
}

std::string Localization::TextCase(float n, const std::vector<std::string>& v, bool isGenitive) {
  if (v.empty()) return "";
  size_t index = 0;
  std::string current = CurrentName();
  if (current == russian) {
    if (isGenitive) {
      index = n == 1.0f ? 1 : 2;
    } else {
      if (n > 14.0f) {
        // 123 -> 23, 1000 -> 0: drop the leading digit, then keep the last one if still big.
        auto k = DecimalText(n).size();
        n = std::fmod(n, std::pow(10.0f, float(k) - 1.0f));
        if (n > 14.0f) n = std::fmod(n, 10.0f);
      }
      index = n == 1.0f ? 0 : (n > 1.0f && n < 5.0f ? 1 : 2);
    }
  } else if (current == japanese) {
    index = 0;
  } else if (current == english) {
    // In English every count but one takes the plural: "0 hours", "1 hour", "2 hours".
    index = n == 1.0f ? 0 : 1;
  } else {
    index = n > 1.0f ? 1 : 0;
  }
  // A line with fewer forms than the rule wants gives its last form rather than nothing.
  return v[std::min(index, v.size() - 1)];
}

std::string Localization::Space() { return CurrentName() == japanese ? std::string{} : space; }

std::string Localization::CurrencySymbol() { return currency; }

const Language& Localization::CurrentLanguage() const {
  static const Language kNone;
  if (cLang < 0 || size_t(cLang) >= langs.size()) return kNone;
  return langs[size_t(cLang)];
}

std::string Localization::TextTimer(float v, bool dotStat, bool minutes, bool isGenitive) const {
  // The split is done in single precision, each part rounded down, as the game always has.
  const float H = v / 60.0f / 60.0f;
  const int Y = int(std::floor(H / 24.0f / 365.0f));
  const int D = int(std::floor(H / 24.0f - 365.0f * float(Y)));
  const int h = int(std::floor(H - 24.0f * float(D) - 8760.0f * float(Y)));
  const int M = int(std::floor(v / 60.0f - 60.0f * float(h) - 1440.0f * float(D) - 525600.0f * float(Y)));

  std::string out;
  const std::string gap = Space();
  auto piece = [&](int number, int line) {
    if (!out.empty()) out += comma + gap;
    out += std::to_string(number) + gap + TextCase(float(number), GetArray(line, split), isGenitive);
  };
  if (Y >= 1) piece(Y, kYearsLine);
  if (D >= 1) piece(D, kDaysLine);
  if (!(minutes && h <= 0)) piece(h, kHoursLine);
  if (minutes) {
    if (M >= 1 && (h >= 1 || D == 0)) {
      piece(M, kMinutesLine);
    } else if (Y == 0 && D == 0 && h == 0) {
      const int S = int(std::floor(v - 60.0f * float(M) - 3600.0f * float(h) - 86400.0f * float(D)));
      piece(S, kSecondsLine);
    }
  }
  if (dotStat) out += dot;
  return out;
}

std::vector<std::string> Localization::ListFiles() const {
  std::vector<std::string> names;
  engine::Engine* e = engine::Engine::TryGet();
  if (!e) return names;
  std::error_code ec;
  fs::path dir = fs::path(e->config().assetsDir) / folder;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".txt") names.push_back(it->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Localization::FilePath(const std::string& name) const {
  return (fs::path(engine::Engine::Get().config().assetsDir) / folder / (name + ".txt")).string();
}

void Localization::ResetPath() {
  saveName = MainSave::HasKey(lang) ? MainSave::GetString(lang) : std::string{};

  if (saveName.empty()) {
    // First start: the device's language decides; when two languages list it, the later wins.
    const std::string device = DeviceLanguage();
    for (size_t i = 0; i < langs.size(); ++i) {
      for (const std::string& l : langs[i].langs) {
        if (l == device) {
          cLang = int(i);
          saveName = langs[i].name;
          break;
        }
      }
    }
    if (saveName.empty() && !langs.empty()) saveName = langs[0].name;
  } else {
    if (StartsWithCyrillicEr(saveName)) {
      // Older versions stored the Russian language under its Cyrillic name.
      saveName = russian;
      MainSave::SetString(lang, russian);
      engine::Log::Info("Fix Russain lang");
    }
    for (size_t i = 0; i < langs.size(); ++i) {
      if (langs[i].name == saveName) {
        cLang = int(i);
        break;
      }
    }
  }

  // Only a file that the folder lists is read: a stored name never becomes a path of its own.
  std::vector<std::string> files = ListFiles();
  if (std::find(files.begin(), files.end(), saveName) == files.end()) {
    engine::Log::Warning("No language file for \"" + saveName + "\"; the texts stay as they were");
    return;
  }
  std::string path = FilePath(saveName);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Warning("The language file " + path + " cannot be read; the texts stay as they were");
    return;
  }
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text = SplitOn(content, '\n');
  currentFile = path;
  engine::Log::Info("Language: " + saveName);
}

std::vector<LanguageMenuEntry> Localization::GetLanguages() const {
  std::vector<LanguageMenuEntry> entries;
  std::vector<std::string> files = ListFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    LanguageMenuEntry entry{files[i], "SetLanguage", int(i), {}};
    // The Russian entry is drawn in the first language's font, so that its Cyrillic name
    // reads in every language.
    if ((files[i] == russian || files[i] == kOldRussianFileName) && !langs.empty()) entry.font = langs[0].font;
    entries.push_back(std::move(entry));
  }
  return entries;
}

void Localization::SetLanguage(int v) {
  std::vector<std::string> files = ListFiles();
  if (v < 0 || size_t(v) >= files.size()) {
    engine::Log::Warning("SetLanguage: there is no language " + std::to_string(v));
    return;
  }
  MainSave::SetString(lang, files[size_t(v)]);
  // The choice is flushed at once: the exit save below skips itself in some states.
  MainSave::Save();
  ResetPath();
  if (saveBeforeRestart) saveBeforeRestart();
  engine::Engine::Get().scenes().LoadScene(0);
}

std::string Localization::DeviceLanguage() {
  if (PinnedDeviceLanguage()) return *PinnedDeviceLanguage();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return LanguageFromLocale(value);
  }
  return "";
}

void Localization::SetDeviceLanguageForTests(std::optional<std::string> value) {
  PinnedDeviceLanguage() = std::move(value);
}

}  // namespace quillow
