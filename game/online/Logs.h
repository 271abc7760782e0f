#pragma once
// The error capture. While `gameError` is set (an unhandled exception happened and was not
// cleared), nothing is saved and no random event starts, so a broken state never reaches
// the save.
namespace quillow {

class Logs {
 public:
  static inline bool gameError = false;
};

}  // namespace quillow
