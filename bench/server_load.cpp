// quillow-server-load: many client connections against a quillow-server on loopback.
// Measures authenticated account-information answers and accepted uploads per second,
// and checks afterwards that every upload was counted exactly once. Bounded in requests
// and in time; it never talks to anything but a loopback address.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/PositiveNumber.h"
#include "bench/SaveText.h"
#include "server/src/FormFields.h"
#include "server/src/GameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  bool self = false;  // start a server in this process on a temporary database
  unsigned selfThreads = 128;
  std::string mode = "both";  // info, upload or both
  unsigned connections = 64;
  unsigned accounts = 16;
  double seconds = 10;
  std::uint64_t maxRequests = 2'000'000;  // per phase
  std::size_t saveBytes = 20 * 1024;
};

// The defaults are written out by hand, so a change in Options has to be repeated here: 20 * 1024
// there is 20480 here. The text goes to standard output for --help and to standard error after a
// bad option.
const char* kUsage = R"(Usage: quillow-server-load [options]
  --url http://HOST:PORT/   the server to load (loopback addresses only; default http://127.0.0.1:8080/)
  --self                    start a quillow-server in this process on a temporary database instead
  --self-threads N          its request threads (default 128)
  --mode info|upload|both   what to measure (default both)
  --connections N           concurrent connections, one thread each (default 64)
  --accounts N              accounts shared by the connections (default 16)
  --seconds S               length of each phase (default 10)
  --max-requests N          at most this many requests per phase (default 2000000)
  --save-bytes N            size of each uploaded save (default 20480)
)";

bool ParseUrl(const std::string& url, Options& options) {
  const std::string scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return false;
  std::string rest = url.substr(scheme.size());
  rest = rest.substr(0, rest.find('/'));
  // The last colon is the one before the port; an IPv6 host has colons of its own. [::1]:8080
  // splits into [::1] and 8080, and the brackets then come off because the client and the loopback
  // check are given the bare address.
  const auto colon = rest.rfind(':');
  if (colon == std::string::npos) return false;
  options.host = rest.substr(0, colon);
  if (options.host.size() > 2 && options.host.front() == '[')
    options.host = options.host.substr(1, options.host.size() - 2);
  const std::string port = rest.substr(colon + 1);
  auto parsed = std::from_chars(port.data(), port.data() + port.size(), options.port);
  return parsed.ec == std::errc{} && options.port > 0 && options.port < 65536;
}

// Returns an empty string on success, otherwise the message for the user. It stops at the first
// bad option, and the options may then be half filled in.
std::string ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : "";
    auto need = [&](bool ok) { return ok ? std::string() : option + " needs a valid value"; };
    std::string error;
    if (option == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (option == "--self") {
      options.self = true;
      // A flag without a value must skip the extra step at the end of the loop, or the next option
      // would be swallowed as its value.
      continue;
    } else if (option == "--url") {
      error = need(hasValue && ParseUrl(value, options));
    } else if (option == "--self-threads") {
      error = need(hasValue && PositiveNumber(value, options.selfThreads));
    } else if (option == "--mode") {
      error = need(hasValue && (value == "info" || value == "upload" || value == "both"));
      options.mode = value;
    } else if (option == "--connections") {
      // PositiveNumber stores the number before the upper limit is tested, so the limit is
      // compared with the new value and not with the default. One thread is started for each
      // connection, which is what the limit of 1024 bounds.
      error = need(hasValue && PositiveNumber(value, options.connections) && options.connections <= 1024);
    } else if (option == "--accounts") {
      error = need(hasValue && PositiveNumber(value, options.accounts) && options.accounts <= 10000);
    } else if (option == "--seconds") {
      error = need(hasValue && PositiveNumber(value, options.seconds) && options.seconds <= 600);
    } else if (option == "--max-requests") {
      error = need(hasValue && PositiveNumber(value, options.maxRequests));
    } else if (option == "--save-bytes") {
      error = need(hasValue && PositiveNumber(value, options.saveBytes) && options.saveBytes <= (2u << 20));
    } else {
      return "unknown option " + option;
    }
    if (!error.empty()) return error;
    ++i;
  }
  // Checked after the loop, so it holds for the final host wherever --url stood among the options,
  // and for the default as well.
  if (!qserver::IsLoopbackHost(options.host)) return "only loopback addresses may be loaded: " + options.host;
  return {};
}

// Shared by several connections when there are more connections than accounts: with 64 and 16,
// threads 0, 16, 32 and 48 all use account 0. The mutex guards the answers while a phase runs;
// after the threads are joined they are read without it. The mutex also makes the type immovable,
// hence the unique_ptr in the lists.
struct Account {
  std::string login;
  std::string password;
  long long counterBefore = 0;
  std::mutex mutex;
  std::vector<long long> answers;  // counters answered to this account's uploads
};

struct PhaseResult {
  std::uint64_t ok = 0;
  std::uint64_t failed = 0;
  // Time measured until the last thread has ended, not the length asked for. It can be longer, as
  // a request sent just before the deadline is still waited for.
  double seconds = 0;
  std::vector<double> latenciesMs;
};

// The first few failures, so that a failed run says why.
void NoteFailure(const char* what, const httplib::Result& result) {
  // One count for all threads and both phases, so at most five failures are printed in a run.
  static std::atomic<int> shown{0};
  if (shown.fetch_add(1) >= 5) return;
  if (!result) {
    std::fprintf(stderr, "%s: no answer (%s)\n", what, httplib::to_string(result.error()).c_str());
  } else {
    std::fprintf(stderr, "%s: %d %s\n", what, result->status, result->body.substr(0, 80).c_str());
  }
}

// Each connection thread makes its own client and keeps it for the whole phase, so that with
// keep-alive the requests measure the server and not repeated connecting. A server that stalls for
// 30 seconds turns into a failed request instead of a hung thread.
std::unique_ptr<httplib::Client> Client(const Options& options) {
  auto c = std::make_unique<httplib::Client>(options.host, options.port);
  c->set_keep_alive(true);
  c->set_tcp_nodelay(true);
  c->set_url_encode(false);
  c->set_read_timeout(30, 0);
  c->set_write_timeout(30, 0);
  return c;
}

// Both values are percent-encoded so that an & or = inside them cannot split the form field.
std::string Credentials(const Account& account) {
  return "log=" + qserver::PercentEncode(account.login) + "&pass=" + qserver::PercentEncode(account.password);
}

// Runs the request on every connection until the time or the request budget is used up. The
// callable is shared by all threads at once, so whatever it changes needs its own lock; it returns
// whether the answer was good.
template <class Request>
PhaseResult RunPhase(const Options& options, std::vector<std::unique_ptr<Account>>& accounts, Request request) {
  std::atomic<std::uint64_t> issued{0};
  std::atomic<std::uint64_t> ok{0}, failed{0};
  std::mutex latencyMutex;
  PhaseResult result;
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < options.connections; ++t) {
    // The thread number is captured by value because the loop goes on changing it while the
    // threads start. The rest is captured by reference, which holds because all threads are joined
    // before the function returns.
    threads.emplace_back([&, t] {
      auto connection = Client(options);
      Account& account = *accounts[t % accounts.size()];
      std::vector<double> latencies;
      // Each pass takes a ticket before it sends. With a budget of 100 the tickets 0 to 99 send a
      // request, and a thread that draws 100 or more stops, so the counter may pass the budget but
      // the requests do not.
      while (Clock::now() < deadline && issued.fetch_add(1) < options.maxRequests) {
        const auto sent = Clock::now();
        const bool good = request(*connection, account, t);
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        (good ? ok : failed).fetch_add(1);
      }
      // Latencies are gathered per thread and merged once at the end, so the timed loop never
      // waits for this lock.
      std::lock_guard lock(latencyMutex);
      result.latenciesMs.insert(result.latenciesMs.end(), latencies.begin(), latencies.end());
    });
  }
  for (auto& thread : threads) thread.join();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.ok = ok;
  result.failed = failed;
  // Print picks its percentiles by position and relies on this order.
  std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
  return result;
}

void Print(const char* name, const PhaseResult& r) {
  // The index is p times the count, rounded down and held to the last entry: of 200 latencies, p50
  // is entry 100 and p99 entry 198. Failed requests are among the latencies, while the answers per
  // second count the good ones alone.
  auto percentile = [&](double p) {
    if (r.latenciesMs.empty()) return 0.0;
    return r.latenciesMs[std::min(r.latenciesMs.size() - 1, static_cast<std::size_t>(p * r.latenciesMs.size()))];
  };
  std::printf("%-8s %10llu ok %6llu failed in %6.2f s = %9.0f answers/s   latency p50 %.2f ms, p99 %.2f ms\n", name,
              static_cast<unsigned long long>(r.ok), static_cast<unsigned long long>(r.failed), r.seconds,
              static_cast<double>(r.ok) / r.seconds, percentile(0.50), percentile(0.99));
}

}  // namespace

// Exits with 0 when every check held, 1 when registration or a check failed, and 2 for bad
// options.
int main(int argc, char** argv) {
  Options options;
  if (std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::cerr << "quillow-server-load: " << error << "\n" << kUsage;
    return 2;
  }

  std::unique_ptr<qserver::GameServer> own;
  std::filesystem::path folder;
  if (options.self) {
    folder = std::filesystem::temp_directory_path() / ("quillow-server-load-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    qserver::ServerConfig config;
    // Port 0 lets the system choose a free port, so the real one can only be asked for after
    // Start.
    config.port = 0;
    config.databasePath = (folder / "load.db").string();
    config.threads = options.selfThreads;
    config.quiet = true;
    config.registrationsPerHour = 0;  // every account comes from this one address
    own = std::make_unique<qserver::GameServer>(config);
    own->Start();
    options.port = own->Port();
  }
  const auto cleanUp = [&] {
    // The server goes first because its database lies in the folder. Without --self the folder
    // path is empty and nothing is deleted.
    own.reset();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  };

  std::printf("quillow-server-load: http://%s:%d/, %u connections, %u accounts, %.0f s per phase, %zu-byte saves%s\n",
              options.host.c_str(), options.port, options.connections, options.accounts, options.seconds,
              options.saveBytes, options.self ? " (server in this process)" : "");

  // Accounts, each logged in once so the server has verified its password.
  std::vector<std::unique_ptr<Account>> accounts;
  // A random stem keeps the logins of repeated runs on one server apart; a login that already
  // exists ends the run.
  const std::string stem = "load-" + std::to_string(std::random_device{}() % 1000000) + "-";
  {
    auto setup = Client(options);
    for (unsigned i = 0; i < options.accounts; ++i) {
      auto account = std::make_unique<Account>();
      account->login = stem + std::to_string(i);
      auto reg =
          setup->Post("/sync/reg.php?p=1",
                      "log=" + qserver::PercentEncode(account->login) + "&pass=", "application/x-www-form-urlencoded");
      if (!reg || reg->status != 200 || reg->body == "userexists" || reg->body == "logerror") {
        std::cerr << "quillow-server-load: cannot register " << account->login << ": "
                  << (reg ? reg->body : httplib::to_string(reg.error())) << "\n";
        cleanUp();
        return 1;
      }
      // Registration was sent with an empty password, and the answer's body is the one used from
      // here on.
      account->password = reg->body;
      accounts.push_back(std::move(account));
    }
  }

  bool correct = true;
  if (options.mode != "info") {
    // Each connection sends its own save, encoded once, as the game would encode it.
    std::vector<std::string> bodies;
    for (unsigned t = 0; t < options.connections; ++t) {
      // Must be the same choice of account as in RunPhase. The body carries this account's
      // credentials, and the counter answered to it is filed under the account RunPhase hands
      // over.
      const Account& account = *accounts[t % accounts.size()];
      bodies.push_back(Credentials(account) + "&s1=" + qserver::PercentEncode(MakeSave(options.saveBytes, t)) +
                       "&s2=" + qserver::PercentEncode("2025-01-01 12:00:00"));
    }
    for (auto& account : accounts) {
      auto c = Client(options);
      auto r = c->Post("/sync/getNum.php?p=1", Credentials(*account), "application/x-www-form-urlencoded");
      // A count that could not be read becomes -1. If the first upload is then answered with 1, it
      // does not match -1 + 1 = 0 and the run is reported as not correct.
      account->counterBefore = r && r->status == 200 ? std::atoll(r->body.c_str()) : -1;
    }
    auto upload = RunPhase(options, accounts, [&](httplib::Client& c, Account& account, unsigned t) {
      auto r = c.Post("/sync/set.php?p=1", bodies[t], "application/x-www-form-urlencoded");
      if (!r || r->status != 200) NoteFailure("set.php", r);
      long long counter = 0;
      if (!r || r->status != 200) return false;
      auto parsed = std::from_chars(r->body.data(), r->body.data() + r->body.size(), counter);
      // The whole body has to be a number. Any other answer counts as failed and leaves no entry
      // in the answers.
      if (parsed.ec != std::errc{} || parsed.ptr != r->body.data() + r->body.size()) return false;
      std::lock_guard lock(account.mutex);
      account.answers.push_back(counter);
      return true;
    });
    Print("set.php", upload);

    // Every accepted upload moved its account's counter by exactly one.
    long long lost = 0, doubled = 0, accepted = 0;
    for (auto& account : accounts) {
      auto c = Client(options);
      auto r = c->Post("/sync/getInfo.php", Credentials(*account), "application/x-www-form-urlencoded");
      // Parsing without exceptions: a missing or malformed answer gives a value that is not an
      // object, and the old counter stands in for the new one. Any accepted uploads of that
      // account then show up as lost.
      auto info = nlohmann::json::parse(r ? r->body : "", nullptr, false);
      const long long after = info.is_object() && info.contains("syncCount")
                                  ? std::atoll(info["syncCount"].get<std::string>().c_str())
                                  : account->counterBefore;
      std::set<long long> distinct(account->answers.begin(), account->answers.end());
      const long long n = static_cast<long long>(account->answers.size());
      accepted += n;
      doubled += n - static_cast<long long>(distinct.size());
      // With a counter of 5 before and three uploads, the answers must run from 6 to 8. Answers 6,
      // 6, 8 pass this test of the ends but leave two distinct values out of three, which adds one
      // to doubled. An account that got no uploads passes with an empty set.
      const bool contiguous = distinct.empty() || (*distinct.begin() == account->counterBefore + 1 &&
                                                   *distinct.rbegin() == account->counterBefore + n);
      if (after - account->counterBefore != n || !contiguous) {
        // At least one is added, since the total can agree while the answers do not: 5 before, 8
        // after, but answers 6, 7 and 9 give a difference of 0.
        lost += std::max(1ll, std::llabs(after - account->counterBefore - n));
      }
    }
    std::printf("uploads: %lld accepted, counters moved by exactly that many: %s (lost %lld, counted twice %lld)\n",
                accepted, lost == 0 && doubled == 0 ? "yes" : "NO", lost, doubled);
    correct = correct && upload.failed == 0 && lost == 0 && doubled == 0;
  }

  if (options.mode != "upload") {
    auto info = RunPhase(options, accounts, [](httplib::Client& c, Account& account, unsigned) {
      auto r = c.Post("/sync/getInfo.php", Credentials(account), "application/x-www-form-urlencoded");
      // Looking at the first character keeps JSON parsing out of the timed request.
      const bool good = r && r->status == 200 && !r->body.empty() && r->body.front() == '{';
      if (!good) NoteFailure("getInfo", r);
      return good;
    });
    Print("getInfo", info);
    correct = correct && info.failed == 0;
  }

  cleanUp();
  return correct ? 0 : 1;
}
