#pragma once
// Sends the kept reminders to their Telegram chats when they fall due. A failed send is
// tried again later, each time waiting twice as long, until it has failed too often; a
// chat that Telegram refuses (gone, bot blocked) loses that reminder at once.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace qserver {

class ReminderQueue;
class RequestLog;
class TelegramBot;

struct ReminderSettings {
  std::chrono::milliseconds pollEvery{2000};
  std::chrono::seconds firstRetry{30};
  std::chrono::seconds longestRetry{3600};
  int attempts = 10;  // tries before a reminder is given up
  int batch = 20;     // reminders taken at a time
};

class ReminderSender {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch

  ReminderSender(ReminderQueue& queue, const TelegramBot& bot, RequestLog& log, ReminderSettings settings,
                 Clock clock = {});
  ReminderSender(const ReminderSender&) = delete;
  ReminderSender& operator=(const ReminderSender&) = delete;
  ~ReminderSender();

  void Start();
  // Lets the reminder being sent finish and returns.
  void Stop();

  // One round: sends what is due now; answers how many reminders were handled.
  int SendDueNow();
  // When a reminder that failed `attempts` times so far (this one included) is tried next.
  std::int64_t NextTry(std::int64_t now, int attempts, std::int64_t retryAfter) const;

 private:
  void Run();

  ReminderQueue& queue_;
  const TelegramBot& bot_;
  RequestLog& log_;
  ReminderSettings settings_;
  Clock clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool badTokenNoted_ = false;
  std::thread thread_;
};

}  // namespace qserver
