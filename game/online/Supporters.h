#pragma once
// The supporters of the game's makers, as the game server lists them: loaded once per
// process and kept, for the supporters window.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class Component;
}

namespace quillow {

struct BoostySubscriber {
  std::string username;
  float payments = 0;  // the supporter's total payments
  int boosty_id = 0;
  bool subscribed = false;  // the subscription is active
};

// The server's answer, read leniently: a missing key or one of the wrong type keeps its
// default, unknown keys are ignored.
struct BoostyResponse {
  std::vector<BoostySubscriber> data;
  int total = 0;  // the number of supporters as the server counts them
  std::string source;
  int cache_expires_in = 0;

  // The answer, or the reader's message when the text is no JSON object.
  static std::optional<BoostyResponse> Parse(std::string_view text, std::string* error = nullptr);
};

class BoostyManager {
 public:
  using DataListener = std::function<void(const BoostyResponse&)>;
  using ErrorListener = std::function<void(const std::string&)>;

  // The list's address on the game server.
  static std::string BOOSTY_URL();

  // Starts loading, on the routine host given (the process-wide routine runner), unless a
  // load is running or the list is already there.
  static void LoadSubscribersData(engine::Component& runner);

  static inline std::optional<BoostyResponse> lastResponse;
  static inline bool isLoading = false;
  static inline bool hasData = false;
  // Raised when the list has arrived, or could not be had.
  static inline std::vector<DataListener> OnDataLoaded;
  static inline std::vector<ErrorListener> OnLoadError;

  // Forgets the list and its listeners (a new process, for tests).
  static void Reset();

 private:
  static engine::Routine Load();
  static void RaiseError(const std::string& error);
};

}  // namespace quillow
