#pragma once
// The only way the game reaches the settings store. Writes are kept until Save() flushes
// them all at once; the account's credential record lives apart, in the protected store.
#include <string>

namespace quillow {

class MainSave {
 public:
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& v);
  // Flushes the store. A failed flush is logged and its writes stay pending for the next one.
  static bool Save();

  // The linked account's credential record ("sync" in the protected store); empty when absent.
  static std::string Sync();
  static void SetSync(const std::string& value);
};

}  // namespace quillow
