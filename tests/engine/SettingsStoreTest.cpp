#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/SettingsStore.h"

namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::StoreError;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillow-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs SQL on the file through a connection of its own, as another program would.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsStoreTest, IntsAndStringsAreKeptApartBeforeAndAfterSaving) {
  auto check = [](const SettingsStore& s) {
    EXPECT_EQ(s.GetInt("levelGraphics", 1), 3);
    EXPECT_EQ(s.GetString("levelGraphics", "none"), "none");  // an int is not a string
    EXPECT_EQ(s.GetString("lang", "none"), "Russian");
    EXPECT_EQ(s.GetInt("lang", -1), -1);      // a string is not an int
    EXPECT_EQ(s.GetInt("sound", -1), 0);      // a stored 0 is not the default
    EXPECT_EQ(s.GetString("city", "x"), "");  // nor is a stored empty text
    EXPECT_TRUE(s.HasKey("city"));
    EXPECT_EQ(s.GetString("orientation", "-"), "portrait");  // the later kind wins
    EXPECT_EQ(s.GetInt("orientation", 9), 9);
    EXPECT_EQ(s.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_FALSE(s.HasKey("push"));
    EXPECT_EQ(s.GetInt("push", 42), 42);
    EXPECT_EQ(s.GetString("push", "d"), "d");
  };
  {
    auto store = SettingsStore::Open(path_);
    store->SetInt("levelGraphics", 3);
    store->SetString("lang", "Russian");
    store->SetInt("sound", 0);
    store->SetString("city", "");
    store->SetInt("orientation", 1);
    store->SetString("orientation", "portrait");
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    {
      SCOPED_TRACE("pending");
      check(*store);
    }
    store->Save();
    SCOPED_TRACE("saved");
    check(*store);
  }
  SCOPED_TRACE("reopened");
  check(*SettingsStore::Open(path_));
}

TEST_F(SettingsStoreTest, PendingWritesStayInvisibleToAnotherStoreUntilSave) {
  {
    auto first = SettingsStore::Open(path_);
    first->SetString("date", "old");
    first->SetInt("push", 1);
    first->Save();
  }
  auto store = SettingsStore::Open(path_);
  store->SetString("pl", "{\"money\":10}");
  store->SetString("date", "new");
  store->DeleteKey("push");
  // The writer reads its own pending writes and deletes at once.
  EXPECT_EQ(store->GetString("pl", ""), "{\"money\":10}");
  EXPECT_FALSE(store->HasKey("push"));

  auto before = SettingsStore::Open(path_);
  EXPECT_FALSE(before->HasKey("pl"));
  EXPECT_EQ(before->GetString("date", ""), "old");
  EXPECT_EQ(before->GetInt("push", 0), 1);

  store->Save();
  auto after = SettingsStore::Open(path_);
  EXPECT_EQ(after->GetString("pl", ""), "{\"money\":10}");
  EXPECT_EQ(after->GetString("date", ""), "new");
  EXPECT_FALSE(after->HasKey("push"));
}

TEST_F(SettingsStoreTest, DeleteRemovesSavedAndPendingKeys) {
  {
    auto store = SettingsStore::Open(path_);
    store->SetInt("animalSkin", 2);
    store->SetString("sync", "legacy");
    store->Save();
    store->DeleteKey("animalSkin");  // saved, then deleted
    store->SetInt("fresh", 1);
    store->DeleteKey("fresh");  // never saved
    store->DeleteKey("never");  // never existed
    store->DeleteKey("sync");
    store->SetString("sync", "again");  // deleted, then written again
    EXPECT_FALSE(store->HasKey("animalSkin"));
    EXPECT_EQ(store->GetInt("animalSkin", -1), -1);
    EXPECT_FALSE(store->HasKey("fresh"));
    store->Save();
  }
  auto reopened = SettingsStore::Open(path_);
  EXPECT_FALSE(reopened->HasKey("animalSkin"));
  EXPECT_FALSE(reopened->HasKey("fresh"));
  EXPECT_FALSE(reopened->HasKey("never"));
  EXPECT_EQ(reopened->GetString("sync", ""), "again");
}

TEST_F(SettingsStoreTest, ReopenSeesOnlyWhatWasSaved) {
  {
    auto store = SettingsStore::Open(path_);
    store->SetInt("a", 1);
    store->Save();
    store->SetInt("a", 2);
    store->SetInt("b", 3);
  }  // closed without saving: those writes are dropped
  auto reopened = SettingsStore::Open(path_);
  EXPECT_EQ(reopened->GetInt("a", 0), 1);
  EXPECT_FALSE(reopened->HasKey("b"));
}

TEST_F(SettingsStoreTest, KeysAndValuesReachTheFileUnchanged) {
  const std::string tricky[] = {
      "'); DROP TABLE settings; --", "it's \"quoted\" ; and % and ?1", std::string("with\0nul", 8),
      "Квартира \xF0\x9F\x9B\x8F",   std::string(100000, 'x'),
  };
  {
    auto store = SettingsStore::Open(path_);
    for (const auto& text : tricky) store->SetString(text, text);
    store->Save();
  }
  auto reopened = SettingsStore::Open(path_);
  for (const auto& text : tricky) {
    EXPECT_EQ(reopened->GetString(text, "missing"), text) << text.substr(0, 40);
  }
}

TEST_F(SettingsStoreTest, FailedSaveCommitsNothingAndCanBeRetried) {
  {
    auto seed = SettingsStore::Open(path_);
    seed->SetInt("old", 1);
    seed->Save();
  }
  auto store = SettingsStore::Open(path_);
  // Another connection makes the file refuse one of the writes.
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'blocked' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  store->SetInt("a", 1);  // written before the refused one in the same transaction
  store->SetString("blocked", "x");
  store->DeleteKey("old");
  try {
    store->Save();
    FAIL() << "Save succeeded";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
  }
  {
    auto other = SettingsStore::Open(path_);
    EXPECT_FALSE(other->HasKey("a"));
    EXPECT_FALSE(other->HasKey("blocked"));
    EXPECT_EQ(other->GetInt("old", 0), 1);
  }
  // The pending writes are still there, for reading and for the next try.
  EXPECT_EQ(store->GetInt("a", 0), 1);
  EXPECT_FALSE(store->HasKey("old"));

  Sql("DROP TRIGGER refuse;");
  store->Save();
  auto reopened = SettingsStore::Open(path_);
  EXPECT_EQ(reopened->GetInt("a", 0), 1);
  EXPECT_EQ(reopened->GetString("blocked", ""), "x");
  EXPECT_FALSE(reopened->HasKey("old"));
}

TEST_F(SettingsStoreTest, OpenFailsClearlyWhenTheFileCannotBeUsed) {
  std::ofstream(dir_ / "plain") << "just a file";
  std::ofstream(dir_ / "garbage.db") << std::string(4096, 'g');
  const std::string cases[] = {
      (dir_ / "missing" / "settings.db").string(),  // folder absent
      (dir_ / "plain" / "settings.db").string(),    // "folder" is a file
      (dir_ / "garbage.db").string(),               // not a database
      dir_.string(),                                // a folder, not a file
  };
  for (const auto& path : cases) {
    try {
      SettingsStore::Open(path);
      ADD_FAILURE() << "opened " << path;
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(SettingsStoreTest, AFileThatIsNoDatabaseIsMovedAsideAndANewStoreStarts) {
  const std::string garbage(5000, 'g');
  std::ofstream(path_) << garbage;
  EXPECT_THROW(SettingsStore::Open(path_), engine::NotADatabaseError);

  std::string aside;
  auto store = SettingsStore::OpenOrSetAside(path_, "2026-06-15_12-00-00", aside);
  EXPECT_EQ(aside, path_ + ".broken-2026-06-15_12-00-00");
  std::ifstream kept(aside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
  store->SetInt("new", 1);
  store->Save();
  store.reset();

  // A second broken file in the same second does not replace the first one kept.
  std::ofstream(path_, std::ios::trunc) << "still no database, but longer than a header of one........";
  store = SettingsStore::OpenOrSetAside(path_, "2026-06-15_12-00-00", aside);
  EXPECT_EQ(aside, path_ + ".broken-2026-06-15_12-00-00-2");
  std::ifstream first(path_ + ".broken-2026-06-15_12-00-00");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), garbage);

  // A good store is opened as it is.
  store->SetInt("kept", 7);
  store->Save();
  store.reset();
  store = SettingsStore::OpenOrSetAside(path_, "2026-06-15_12-00-01", aside);
  EXPECT_EQ(aside, "");
  EXPECT_EQ(store->GetInt("kept", 0), 7);
}

TEST_F(SettingsStoreTest, MemoryStoreWorksWithoutAFile) {
  auto store = SettingsStore::Open(":memory:");
  store->SetInt("sound", 1);
  store->SetString("lang", "English");
  store->Save();
  store->DeleteKey("lang");
  store->Save();
  EXPECT_EQ(store->GetInt("sound", -1), 1);
  EXPECT_FALSE(store->HasKey("lang"));
  EXPECT_FALSE(fs::exists(":memory:"));
}

// The expected string under key k when the counter stands at n.
std::string TextFor(int k, int n) {
  return std::string(static_cast<size_t>(n % 37 + 1), char('a' + k)) + std::to_string(n);
}

constexpr int kKeys = 6;

// The child: raises a counter and writes it into every key, saving after each step, until
// it is killed. After each Save it reports the counter through the pipe.
[[noreturn]] void SaveForever(const std::string& path, int report) {
  try {
    auto store = SettingsStore::Open(path);
    int n = store->GetInt("n", 0);
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
      ++n;
      for (int k = 0; k < kKeys; ++k) {
        store->SetInt("i" + std::to_string(k), n);
        store->SetString("s" + std::to_string(k), TextFor(k, n));
      }
      store->SetInt("n", n);
      store->Save();
      if (write(report, &n, sizeof n) != sizeof n) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

TEST_F(SettingsStoreTest, KilledWhileSavingLeavesOneWholeSavedState) {
  std::mt19937 random(12345);
  int seen = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveForever(path_, pipeFds[1]);
    }
    close(pipeFds[1]);
    // Odd rounds may kill the child anywhere, even while it opens the store; even rounds
    // wait for its first save so that every run makes progress.
    if (round % 2 == 0) {
      pollfd p{pipeFds[0], POLLIN, 0};
      poll(&p, 1, 5000);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    int reported = seen, n = 0;
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
    close(pipeFds[0]);

    auto store = SettingsStore::Open(path_);
    int now = store->GetInt("n", 0);
    // Every Save that returned is kept; at most the one under way when it died was added.
    EXPECT_GE(now, reported);
    EXPECT_LE(now, reported + 1);
    for (int k = 0; k < kKeys; ++k) {
      std::string key = std::to_string(k);
      if (now == 0) {
        EXPECT_FALSE(store->HasKey("i" + key));
        EXPECT_FALSE(store->HasKey("s" + key));
      } else {
        EXPECT_EQ(store->GetInt("i" + key, -1), now) << "key " << k;
        EXPECT_EQ(store->GetString("s" + key, ""), TextFor(k, now)) << "key " << k;
      }
    }
    seen = now;
    store.reset();

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
  EXPECT_GT(seen, 0) << "no save ever finished";
}

}  // namespace
