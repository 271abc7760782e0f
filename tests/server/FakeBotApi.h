/*
 * Runs an HTTP server on its own thread for as long as the object lives and keeps a list of the
 * bot messages posted to it. The handler runs on the server's threads while the test reads and
 * scripts from its own, so the message list and the queue of scripted answers share one mutex. A
 * test scripts an answer before the call it is meant for, hands out the base URL and then polls
 * for the messages.
 */
#pragma once
// A stand-in for the Telegram Bot API on a loopback port: it records every sendMessage
// and answers as the test tells it (by default "ok").

#include <httplib.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace qserver::test {

class FakeBotApi {
 public:
  struct Message {
    std::string token;
    std::string chatId;
    std::string text;
  };

  explicit FakeBotApi(std::chrono::milliseconds answerAfter = std::chrono::milliseconds(0))
      : answerAfter_(answerAfter) {
    server_.Post(R"(/bot([^/]+)/sendMessage)", [this](const httplib::Request& request, httplib::Response& response) {
      // The delay comes before the lock, so a slow answer never blocks a test that reads messages
      // or scripts answers meanwhile.
      std::this_thread::sleep_for(answerAfter_);
      // With exceptions off, a body that is not JSON parses to a discarded value, which is no
      // object: the call is still recorded, with empty chat and text.
      const auto body = nlohmann::json::parse(request.body, nullptr, false);
      std::lock_guard lock(mutex_);
      Message message{request.matches[1], "", ""};
      if (body.is_object()) {
        message.chatId = body.value("chat_id", "");
        message.text = body.value("text", "");
      }
      messages_.push_back(message);
      int status = 200;
      std::string answer = R"({"ok":true,"result":{"message_id":1}})";
      if (!script_.empty()) {
        std::tie(status, answer) = script_.front();
        script_.pop_front();
      }
      response.status = status;
      response.set_content(answer, "application/json");
    });
    // The port is bound before the thread starts, so port_ is set once and Url() is valid when the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FakeBotApi(const FakeBotApi&) = delete;
  FakeBotApi& operator=(const FakeBotApi&) = delete;
  ~FakeBotApi() {
    // stop() makes listen_after_bind return; without it the join would wait forever.
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The next sendMessage calls are answered with these, in order.
  void AnswerNext(int status, std::string body) {
    std::lock_guard lock(mutex_);
    script_.emplace_back(status, std::move(body));
  }

  std::vector<Message> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

  // The messages once there are at least `count` (or after 10 s).
  std::vector<Message> MessagesOnceThere(std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each poll takes and releases the lock, so the handler can add messages in between. After a
    // time-out the result may be shorter than count, so callers check its size.
    while (Messages().size() < count && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Messages();
  }

 private:
  std::chrono::milliseconds answerAfter_;
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Message> messages_;
  std::deque<std::pair<int, std::string>> script_;
};

}  // namespace qserver::test
