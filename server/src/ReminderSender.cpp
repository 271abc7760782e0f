#include "server/src/ReminderSender.h"

#include <algorithm>
#include <ctime>

#include "server/src/ReminderQueue.h"
#include "server/src/RequestLog.h"
#include "server/src/TelegramBot.h"

namespace qserver {

ReminderSender::ReminderSender(ReminderQueue& queue, const TelegramBot& bot, RequestLog& log, ReminderSettings settings,
                               Clock clock)
    : queue_(queue), bot_(bot), log_(log), settings_(settings), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

ReminderSender::~ReminderSender() { stop(); }

void ReminderSender::start() {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { run(); });
}

void ReminderSender::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReminderSender::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      // A full batch means more may be waiting: go on at once.
      while (sendDueNow() >= settings_.batch) {
        std::lock_guard check(mutex_);
        if (stopping_) break;
      }
    } catch (const std::exception& error) {
      log_.note(std::string("reminders: ") + error.what());
    }
    lock.lock();
    wake_.wait_for(lock, settings_.pollEvery, [&] { return stopping_; });
  }
}

std::int64_t ReminderSender::nextTry(std::int64_t now, int attempts, std::int64_t retryAfter) const {
  auto wait = settings_.firstRetry;
  for (int i = 1; i < attempts && wait < settings_.longestRetry; ++i) wait *= 2;
  wait = std::min(wait, settings_.longestRetry);
  return now + std::max<std::int64_t>(wait.count(), retryAfter);
}

int ReminderSender::sendDueNow() {
  const std::int64_t now = clock_();
  return queue_.sendDue(now, settings_.batch, [&](const DueReminder& reminder) {
    BotAnswer answer;
    try {
      answer = bot_.sendMessage(reminder.chatId, reminder.text);
    } catch (const std::exception& error) {
      answer.kind = BotAnswer::Kind::Transient;
      answer.reason = error.what();
    }
    const std::string about = "reminder " + std::to_string(reminder.id) + ": ";
    switch (answer.kind) {
      case BotAnswer::Kind::Delivered:
        return SendOutcome{SendOutcome::Kind::Sent, 0};
      case BotAnswer::Kind::Refused:
        log_.note(about + "Telegram refused it (" + RequestLog::printable(answer.reason) + "); dropped");
        return SendOutcome{SendOutcome::Kind::GiveUp, 0};
      case BotAnswer::Kind::BadToken:
        // The operator's mistake, not the player's: keep the reminders, say it once.
        if (!badTokenNoted_) {
          log_.note("reminders: Telegram does not accept the bot token (" + RequestLog::printable(answer.reason) +
                    "); reminders are kept until it does");
          badTokenNoted_ = true;
        }
        return SendOutcome{SendOutcome::Kind::TryAgain, nextTry(now, settings_.attempts, 0)};
      case BotAnswer::Kind::Transient:
        break;
    }
    const int failures = reminder.attempts + 1;
    if (failures >= settings_.attempts) {
      log_.note(about + "not sent after " + std::to_string(failures) + " tries (" +
                RequestLog::printable(answer.reason) + "); dropped");
      return SendOutcome{SendOutcome::Kind::GiveUp, 0};
    }
    return SendOutcome{SendOutcome::Kind::TryAgain, nextTry(now, failures, answer.retryAfter)};
  });
}

}  // namespace qserver
