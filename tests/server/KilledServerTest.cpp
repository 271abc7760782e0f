// A server killed with SIGKILL in the middle of uploads keeps every upload it answered:
// the real program in a process of its own, on a SQLite file, restarted on the same file.

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LoopbackPort.h"
#include "server/ServerTestSupport.h"

// posix_spawn takes the child's environment as an argument, and POSIX leaves declaring this
// variable to the program.
extern char** environ;

namespace qserver::test {
namespace {

using namespace std::chrono_literals;

// The server program on 127.0.0.1:port and `database`; killed with SIGKILL when it goes.
class ServerProcess {
 public:
  ServerProcess(int port, const std::string& database) : port_(port) {
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args = {
        QUILLOW_SERVER_PROGRAM,     "--listen", listen, "--db", database, "--quiet", "--fast-hash-for-tests",
        "--registrations-per-hour", "0"};
    // These pointers lead into the strings of args, so args must stay unchanged until posix_spawn
    // has returned. The null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    httplib::Client probe("127.0.0.1", port_);
    // An answer of whatever status ends the wait. After 200 failed tries, 5 seconds of sleep in
    // all, the constructor returns anyway and the test's first request fails instead.
    for (int i = 0; i < 200 && !probe.Get("/weather/city.php"); ++i) std::this_thread::sleep_for(25ms);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Kill(); }

  // SIGKILL cannot be caught, so the server gets no chance to finish or flush anything. waitpid
  // returns once the process is gone, so the next round can take over its port and file. Setting
  // pid_ to -1 makes the destructor's second call do nothing.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Gives an empty string both for no answer and for a status other than 200, so callers check for
  // emptiness.
  std::string Post(const std::string& path, const Fields& fields) {
    httplib::Client client("127.0.0.1", port_);
    auto answer = client.Post(path, EncodeFields(fields), "application/x-www-form-urlencoded");
    return answer && answer->status == 200 ? answer->body : std::string();
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

TEST(QServerKilled, EveryAnsweredUploadSurvivesSigkill) {
  if (!TestPostgresUrl().empty()) GTEST_SKIP() << "a SQLite file's durability";
  TempDir dir;
  const std::string database = dir.File("killed.db");
  const int port = testsupport::FreeLoopbackPort();
  constexpr int kAccounts = 4;
  std::vector<std::string> passwords(kAccounts);
  std::vector<long long> answered(kAccounts, 0);  // the highest counter each account was answered
  const std::string save(20000, 's');

  for (int round = 0; round < 3; ++round) {
    ServerProcess server(port, database);
    if (round == 0) {
      for (int a = 0; a < kAccounts; ++a) {
        passwords[a] = server.Post("/sync/reg.php", {{"log", "killed-" + std::to_string(a)}, {"pass", ""}});
        ASSERT_FALSE(passwords[a].empty());
      }
    }
    // What the last round answered is there after the kill.
    for (int a = 0; a < kAccounts; ++a) {
      const std::string counter =
          server.Post("/sync/getNum.php", {{"log", "killed-" + std::to_string(a)}, {"pass", passwords[a]}});
      ASSERT_FALSE(counter.empty()) << "round " << round;
      // The stored counter may be higher than the answered one: an upload can be saved while its
      // answer is lost in the kill.
      EXPECT_GE(std::stoll(counter), answered[a]) << "account " << a << ", round " << round;
    }
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::thread> uploaders;
    // Two threads share each account, for example 1 and 5 both upload to account 1. Their answers
    // can be noted out of order, hence the maximum under the mutex.
    for (int t = 0; t < 8; ++t) {
      uploaders.emplace_back([&, t] {
        const int a = t % kAccounts;
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        const std::string body =
            EncodeFields({{"log", "killed-" + std::to_string(a)}, {"pass", passwords[a]}, {"s1", save}, {"s2", "x"}});
        for (int i = 0; i < 5000 && !stop; ++i) {
          auto r = client.Post("/sync/set.php?p=1", body, "application/x-www-form-urlencoded");
          // The kill breaks the connection, and this is how most uploaders are expected to end.
          if (!r || r->status != 200) return;
          std::lock_guard lock(mutex);
          answered[a] = std::max(answered[a], std::stoll(r->body));
        }
      });
    }
    std::this_thread::sleep_for(400ms);
    // The kill has to come before stop is set, or the uploads could run out first. The threads are
    // joined before the round ends because they use its locals by reference.
    server.Kill();  // while the uploads go on
    stop = true;
    for (auto& uploader : uploaders) uploader.join();
  }
  // Without one answered upload per account, the comparisons above would hold for a counter of 0
  // and prove nothing.
  for (long long counter : answered) EXPECT_GT(counter, 0);
}

}  // namespace
}  // namespace qserver::test
