/*
 * Exercises a store that keeps named strings in one JSON file, checking both what it returns and
 * what ends up on disk. Each test gets its own temporary folder, which is removed afterwards with
 * whatever the test left in it. Saved data is often read back through a second store on the same
 * path, so the answer must come from the file rather than from the first object. Tests that change
 * process-wide state, such as the umask or the file size limit, put it back before they check the
 * result.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/CredentialStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::CredentialStore;
using engine::StoreError;

namespace {

class CredentialStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in this buffer, so the string must be writable and
    // afterwards holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "quillow-credentials-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "credentials").string();
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Log::SetEcho(true);
    fs::remove_all(dir_);
  }

  mode_t Mode() const {
    struct stat st {};
    EXPECT_EQ(stat(path_.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
    // sticky, so a regular owner-only file compares equal to 0600.
    return st.st_mode & 07777;
  }
  std::string Contents(const std::string& path) const {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& text, mode_t mode) const {
    std::ofstream(path_) << text;
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
  }
  // Names in the folder other than the credential file itself (left-over temporaries).
  int Strays() const {
    int n = 0;
    // The comparison adds 1 for a foreign name and 0 for the credential file.
    for (const auto& entry : fs::directory_iterator(dir_)) n += entry.path().filename() != "credentials";
    return n;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(CredentialStoreTest, StoresNamedTextsAsAJsonObject) {
  // Quotes, a line feed and Cyrillic letters make the record depend on correct JSON escaping and
  // UTF-8 handling.
  const std::string record = "{\"login\":\"anna\",\"password\":\"p\\\"a;ss\\nword\"} Ключ";
  CredentialStore store(path_);
  EXPECT_EQ(store.Get("sync"), "");  // no file yet
  EXPECT_FALSE(fs::exists(path_));
  store.Set("sync", record);
  store.Set("token", "abc");
  store.Set("token", "def");

  EXPECT_EQ(CredentialStore(path_).Get("sync"), record);
  EXPECT_EQ(nlohmann::json::parse(Contents(path_)), (nlohmann::json{{"sync", record}, {"token", "def"}}));

  store.Delete("sync");
  store.Delete("never-there");
  EXPECT_EQ(store.Get("sync"), "");
  EXPECT_EQ(CredentialStore(path_).Get("token"), "def");
  EXPECT_EQ(Strays(), 0);
}

TEST_F(CredentialStoreTest, FileIsOwnerOnlyWhateverTheUmask) {
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    // The trace prints the mask in decimal, so 022 shows up as 18.
    SCOPED_TRACE("umask " + std::to_string(mask));
    // Without this, only the first round would test creation; later rounds would find the file
    // left by the round before.
    fs::remove(path_);
    mode_t old = umask(mask);
    CredentialStore store(path_);
    store.Set("sync", "first");   // creates the file
    store.Set("sync", "second");  // replaces it
    umask(old);
    EXPECT_EQ(Mode(), 0600u);
  }
}

TEST_F(CredentialStoreTest, LooserFileIsTightened) {
  // Found at construction.
  WriteFile("{\"sync\":\"abc\"}", 0644);
  CredentialStore store(path_);
  EXPECT_EQ(Mode(), 0600u);
  // Loosened later behind the store's back: tightened when next read.
  ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
  EXPECT_EQ(store.Get("sync"), "abc");
  EXPECT_EQ(Mode(), 0600u);
}

TEST_F(CredentialStoreTest, WriteReplacesTheFileInsteadOfRewritingIt) {
  CredentialStore store(path_);
  store.Set("sync", "old");
  // A second name for the old file: were it rewritten in place, this would change too.
  fs::path before = dir_ / "before";
  fs::create_hard_link(path_, before);
  store.Set("sync", "new");
  EXPECT_EQ(nlohmann::json::parse(Contents(before.string())), (nlohmann::json{{"sync", "old"}}));
  EXPECT_EQ(store.Get("sync"), "new");
  EXPECT_FALSE(fs::equivalent(before, path_));
  fs::remove(before);
  EXPECT_EQ(Strays(), 0);
}

TEST_F(CredentialStoreTest, FailedWriteLeavesThePreviousFile) {
  CredentialStore store(path_);
  store.Set("sync", "kept");
  const std::string before = Contents(path_);
  // Files may not grow past a few bytes, so writing the new file fails half-way.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the store can turn into an exception.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again below.
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  EXPECT_THROW(store.Set("sync", std::string(1000, 'x')), StoreError);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(Contents(path_), before);
  EXPECT_EQ(store.Get("sync"), "kept");
  EXPECT_EQ(Strays(), 0);
}

TEST_F(CredentialStoreTest, DamagedFileReadsEmptyAndTheNextWriteRepairsIt) {
  // In turn: JSON cut off in the middle, an array where an object belongs, an empty file, and a
  // value that is not a string.
  for (const char* damaged : {"{\"sync\":\"ab", "[\"sync\"]", "", "{\"sync\":5}"}) {
    SCOPED_TRACE(damaged);
    WriteFile(damaged, 0600);
    CredentialStore store(path_);
    EXPECT_EQ(store.Get("sync"), "");
    store.Set("sync", "fresh");
    EXPECT_EQ(store.Get("sync"), "fresh");
  }
}

TEST_F(CredentialStoreTest, UnusablePathThrowsStoreError) {
  CredentialStore inMissingFolder((dir_ / "missing" / "credentials").string());
  // Reading treats the absent folder like an absent file and gives an empty text; only writing
  // reports it.
  EXPECT_EQ(inMissingFolder.Get("sync"), "");
  EXPECT_THROW(inMissingFolder.Set("sync", "x"), StoreError);

  CredentialStore onAFolder(dir_.string());
  EXPECT_THROW(onAFolder.Get("sync"), StoreError);
}

}  // namespace
