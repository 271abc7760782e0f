// quillow-store-load: how many uploads a database itself takes, with no HTTP and no
// server in front of it. Each thread stores 20 KB saves for accounts of its own through
// the server's own storage code, the way a server stores them for a player whose password
// it has verified before; afterwards every counter is checked. What this prints
// for a PostgreSQL database bounds what any number of servers sharing it can upload.

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/PositiveNumber.h"
#include "bench/SaveText.h"
#include "server/src/AccountStore.h"
#include "server/src/Call.h"
#include "server/src/Database.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kUsage = R"(Usage: quillow-store-load --db LOCATION [options]
  --db LOCATION       postgresql://... or a SQLite file (created when missing)
  --threads N         threads storing at once, each with accounts of its own (default 24)
  --connections N     connections to PostgreSQL at most (default: one per thread)
  --seconds S         how long to store (default 5)
  --save-bytes N      size of each save (default 20480)
It adds accounts of its own (store-NNNNNN-N) to the database: never give it the players'.
)";

struct Options {
  std::string db;
  unsigned threads = 24;
  unsigned connections = 0;
  double seconds = 5;
  std::size_t saveBytes = 20 * 1024;
};

std::string ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) return option + " needs a value";
    const std::string value = argv[++i];
    bool good = true;
    if (option == "--db") {
      options.db = value;
      good = !value.empty();
    } else if (option == "--threads") {
      good = PositiveNumber(value, options.threads) && options.threads <= 1024;
    } else if (option == "--connections") {
      good = PositiveNumber(value, options.connections) && options.connections <= 1024;
    } else if (option == "--seconds") {
      good = PositiveNumber(value, options.seconds) && options.seconds <= 600;
    } else if (option == "--save-bytes") {
      good = PositiveNumber(value, options.saveBytes) && options.saveBytes <= (2u << 20);
    } else {
      return "unknown option " + option;
    }
    if (!good) return option + " needs a valid value";
  }
  if (options.db.empty()) return "--db is needed";
  return {};
}

struct Writer {
  std::int64_t account = 0;
  std::string login;
  std::string save;
  std::uint64_t stored = 0;
  std::uint64_t refused = 0;
};

// One upload the way a server stores it for a player it knows: handed to the writer
// where the database queues its writes (SQLite), else one statement that also checks
// the login and hash (PostgreSQL).
bool Store(qserver::AccountStore& accounts, qserver::Database& database, const Writer& writer,
           const std::string& hash) {
  constexpr std::string_view kDate = "2025-01-01 12:00:00";
  if (!database.WritesQueue()) {
    return accounts
        .StoreSavesIfCredentials(writer.account, writer.login, hash, writer.save, kDate, std::nullopt,
                                 qserver::UnixNow())
        .has_value();
  }
  std::promise<void> done;
  accounts.StoreSavesThen(writer.account, writer.save, kDate, std::nullopt, qserver::UnixNow(),
                          [&done](std::int64_t, std::exception_ptr error) {
                            if (error) {
                              done.set_exception(error);
                            } else {
                              done.set_value();
                            }
                          });
  done.get_future().get();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (std::string error = ParseOptions(argc, argv, options); !error.empty()) {
    std::cerr << "quillow-store-load: " << error << "\n" << kUsage;
    return 2;
  }
  const unsigned connections = options.connections ? options.connections : options.threads;
  std::unique_ptr<qserver::Database> database;
  try {
    database = qserver::Database::Open(options.db, connections);
  } catch (const std::exception& error) {
    std::cerr << "quillow-store-load: " << error.what() << "\n";
    return 1;
  }
  qserver::AccountStore accounts(*database);

  // The hash is never checked here, only compared as stored: any text will do.
  const std::string hash = "store-load";
  const std::string stem = "store-" + std::to_string(std::random_device{}() % 1000000) + "-";
  std::vector<Writer> writers(options.threads);
  for (unsigned t = 0; t < options.threads; ++t) {
    Writer& writer = writers[t];
    writer.login = stem + std::to_string(t);
    const auto id = accounts.Create(writer.login, hash, qserver::UnixNow());
    if (!id) {
      std::cerr << "quillow-store-load: the account " << writer.login << " exists already\n";
      return 1;
    }
    writer.account = *id;
    writer.save = MakeSave(options.saveBytes, t);
  }
  std::printf("quillow-store-load: %s, %u threads, %u connections, %.0f s, %zu-byte saves\n",
              qserver::Database::Shown(options.db).c_str(), options.threads, connections, options.seconds,
              options.saveBytes);

  std::atomic<bool> failed{false};
  const auto start = Clock::now();
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
  std::vector<std::thread> threads;
  for (auto& writer : writers) {
    threads.emplace_back([&] {
      try {
        while (Clock::now() < deadline) {
          ++(Store(accounts, *database, writer, hash) ? writer.stored : writer.refused);
        }
      } catch (const std::exception& error) {
        std::cerr << "quillow-store-load: " << error.what() << "\n";
        failed = true;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  // Each account started without a counter, so it must now stand at its stored uploads.
  std::uint64_t stored = 0;
  std::uint64_t refused = 0;
  std::uint64_t wrong = 0;
  for (const auto& writer : writers) {
    stored += writer.stored;
    refused += writer.refused;
    const auto info = accounts.Info(writer.account);
    const std::int64_t counter = info && info->syncCount ? *info->syncCount : 0;
    if (counter != static_cast<std::int64_t>(writer.stored)) ++wrong;
  }
  std::printf("stored %10llu in %6.2f s = %9.0f uploads/s; counters exact: %s\n",
              static_cast<unsigned long long>(stored), seconds, static_cast<double>(stored) / seconds,
              wrong == 0 && refused == 0 ? "yes" : "NO");
  if (refused) std::printf("refused %llu\n", static_cast<unsigned long long>(refused));
  if (wrong) std::printf("%llu accounts with a wrong counter\n", static_cast<unsigned long long>(wrong));
  return failed || wrong || refused ? 1 : 0;
}
