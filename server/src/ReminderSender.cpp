/*
 * Runs one background thread that polls the queue and passes each due reminder to the bot. The
 * queue calls back into SendDueNow, which turns the bot's answer into an outcome that the queue
 * then stores. mutex_ guards stopping_ between Stop and the running thread, and is not held while
 * messages go out.
 */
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

ReminderSender::~ReminderSender() { Stop(); }

void ReminderSender::Start() {
  if (thread_.joinable()) return;
  stopping_ = false;
  thread_ = std::thread([this] { Run(); });
}

// Waits for the whole batch in progress, because stopping_ is looked at only between batches.
void ReminderSender::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReminderSender::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      // A full batch means more may be waiting: go on at once.
      while (SendDueNow() >= settings_.batch) {
        std::lock_guard check(mutex_);
        if (stopping_) break;
      }
    } catch (const std::exception& error) {
      log_.Note(std::string("reminders: ") + error.what());
    }
    lock.lock();
    // The predicate is checked before sleeping, so a Stop that came during a send is noticed even
    // though its notification found nobody waiting.
    wake_.wait_for(lock, settings_.pollEvery, [&] { return stopping_; });
  }
}

// Doubles firstRetry once for each failure after the first, up to longestRetry. With the defaults,
// three failures wait 30 * 2 * 2 = 120 s; eight would give 3840 and are cut to 3600. A longer
// retryAfter wins even over that cap.
std::int64_t ReminderSender::NextTry(std::int64_t now, int attempts, std::int64_t retryAfter) const {
  auto wait = settings_.firstRetry;
  for (int i = 1; i < attempts && wait < settings_.longestRetry; ++i) wait *= 2;
  wait = std::min(wait, settings_.longestRetry);
  return now + std::max<std::int64_t>(wait.count(), retryAfter);
}

int ReminderSender::SendDueNow() {
  const std::int64_t now = clock_();
  return queue_.SendDue(now, settings_.batch, [&](const DueReminder& reminder) {
    BotAnswer answer;
    // An exception leaving this callback would end the batch, and on PostgreSQL leave its already
    // settled rows uncommitted, so it is turned into an ordinary failed try.
    try {
      answer = bot_.SendMessage(reminder.chatId, reminder.text);
    } catch (const std::exception& error) {
      answer.kind = BotAnswer::Kind::Transient;
      answer.reason = error.what();
    }
    const std::string about = "reminder " + std::to_string(reminder.id) + ": ";
    switch (answer.kind) {
      case BotAnswer::Kind::Delivered:
        return SendOutcome{SendOutcome::Kind::Sent, 0};
      case BotAnswer::Kind::Refused:
        log_.Note(about + "Telegram refused it (" + RequestLog::Printable(answer.reason) + "); dropped");
        return SendOutcome{SendOutcome::Kind::GiveUp, 0};
      case BotAnswer::Kind::BadToken:
        // The operator's mistake, not the player's: keep the reminders, say it once.
        if (!badTokenNoted_) {
          log_.Note("reminders: Telegram does not accept the bot token (" + RequestLog::Printable(answer.reason) +
                    "); reminders are kept until it does");
          badTokenNoted_ = true;
        }
        return SendOutcome{SendOutcome::Kind::TryAgain, NextTry(now, settings_.attempts, 0)};
      case BotAnswer::Kind::Transient:
        break;
    }
    // The stored count lacks this try: with the default limit of 10, a stored 9 makes 10 and the
    // reminder is dropped.
    const int failures = reminder.attempts + 1;
    if (failures >= settings_.attempts) {
      log_.Note(about + "not sent after " + std::to_string(failures) + " tries (" +
                RequestLog::Printable(answer.reason) + "); dropped");
      return SendOutcome{SendOutcome::Kind::GiveUp, 0};
    }
    return SendOutcome{SendOutcome::Kind::TryAgain, NextTry(now, failures, answer.retryAfter)};
  });
}

}  // namespace qserver
