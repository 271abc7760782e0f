#pragma once
// The list of the game's supporters, kept by the operator in a JSON file and answered
// to the game as it expects it: {"data": [...], "total": n, "source": ..., "cache_expires_in": s}.

#include <string>

namespace qserver {

class SupportersList {
 public:
  // No file: an empty list. A file that is not such a list throws std::runtime_error.
  static SupportersList Load(const std::string& path);
  // Either a list of supporters or an object with the list under "data".
  static SupportersList FromJson(const std::string& text);

  const std::string& Answer() const { return answer_; }
  std::size_t Size() const { return size_; }

 private:
  std::string answer_;
  std::size_t size_ = 0;
};

}  // namespace qserver
