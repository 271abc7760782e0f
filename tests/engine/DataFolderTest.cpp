/*
 * Checks how a program's data folder is found, created, refused and locked, using real folders
 * under a temporary root. Locking is tested across processes: a forked child tries to open the
 * folder and sends the outcome back through a pipe as text. The lock lives as long as the object
 * that owns it, so the tests move, reset and reassign that object and ask a child again after
 * these steps. The default path depends on environment variables, which are saved first and
 * restored at the end.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::FolderLockedError;
using engine::StoreError;

namespace {

// The engine knows no game: every name it gives the folder's files comes from the program.
const engine::ProgramName kProgram{"sketchpad", "Sketchpad"};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillow-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  static mode_t Mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  }

  // What a second process sees when it opens the folder: "opened", or the error's message
  // prefixed with its kind.
  static std::string OpenInAnotherProcess(const std::string& dir) {
    // The pipe must exist before the fork so that both processes share it; the child then writes
    // to fds[1] and the parent reads from fds[0].
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      std::string answer;
      try {
        // The folder is destroyed on leaving the try block, so a successful open in the child has
        // ended before the answer is sent.
        DataFolder folder = DataFolder::Open(dir, kProgram);
        answer = "opened";
      } catch (const FolderLockedError& e) {
        answer = std::string("locked: ") + e.what();
      } catch (const std::exception& e) {
        answer = std::string("other: ") + e.what();
      }
      ssize_t written = write(fds[1], answer.data(), answer.size());
      // _exit skips exit handlers and the flushing of output buffers copied from the parent, and
      // keeps the child from running on into the rest of the test.
      _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // read reports the end of the data only once no write end is open. If the parent kept its own
    // copy, the loop below would wait forever.
    close(fds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    // Collects the child so that it does not stay a zombie; the exit status then tells whether the
    // whole answer was written.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return answer;
  }

  fs::path root_;
};

TEST_F(DataFolderTest, CreatesTheFolderAndItsParentsPrivately) {
  fs::path dir = root_ / "home" / "share" / "sketchpad";
  // With no umask, the 0700 expected below can only come from the modes that the folder code
  // itself sets.
  mode_t old = umask(0);
  // The path is passed with a trailing slash, and path() is expected to give it back without one.
  DataFolder folder = DataFolder::Open(dir.string() + "/", kProgram);
  umask(old);
  EXPECT_EQ(folder.path(), dir.string());
  EXPECT_EQ(folder.SettingsPath(), (dir / "settings.db").string());
  EXPECT_EQ(folder.CredentialsPath(), (dir / "credentials").string());
  for (const fs::path& p : {root_ / "home", root_ / "home" / "share", dir}) {
    EXPECT_EQ(Mode(p), 0700u) << p;
  }
  EXPECT_TRUE(fs::exists(dir / "sketchpad.lock"));
}

TEST_F(DataFolderTest, ExistingFolderKeepsItsFiles) {
  fs::path dir = root_ / "data";
  fs::create_directory(dir);
  std::ofstream(dir / "settings.db") << "kept";
  { DataFolder folder = DataFolder::Open(dir.string(), kProgram); }
  DataFolder again = DataFolder::Open(dir.string(), kProgram);  // the lock was released
  std::ifstream in(dir / "settings.db");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "kept");
}

TEST_F(DataFolderTest, UnusableFolderGivesAClearError) {
  fs::path file = root_ / "file";
  std::ofstream(file) << "x";
  struct Case {
    std::string dir;
    std::string message;
  };
  std::vector<Case> cases = {
      {(file / "sub").string(), "The data folder " + (file / "sub").string() + " is not writable: Not a directory"},
      {file.string(), "The data folder " + file.string() + " is not writable: Not a directory"},
  };
  if (geteuid() != 0) {  // permission bits do not stop root
    fs::path closed = root_ / "closed";
    fs::create_directory(closed);
    // Read and execute let the owner list and enter the folder, but without write permission
    // nothing can be created in it.
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    cases.push_back({closed.string(), "The data folder " + closed.string() + " is not writable: Permission denied"});
    cases.push_back({(closed / "sub").string(),
                     "The data folder " + (closed / "sub").string() + " is not writable: Permission denied"});
  }
  for (const auto& c : cases) {
    try {
      DataFolder::Open(c.dir, kProgram);
      // Reached only when Open did not throw, which is itself a failure in each of these cases.
      ADD_FAILURE() << "opened " << c.dir;
    } catch (const FolderLockedError& e) {
      ADD_FAILURE() << "locked: " << e.what();
    } catch (const StoreError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(DataFolderTest, AnotherProcessCannotOpenALockedFolder) {
  const std::string dir = (root_ / "sketchpad").string();
  const std::string locked = "locked: Another Sketchpad is already running with the data folder " + dir;
  // The optional allows the original object to be destroyed early, by reset(), while the test goes
  // on.
  std::optional<DataFolder> folder = DataFolder::Open(dir, kProgram);
  EXPECT_EQ(OpenInAnotherProcess(dir), locked);

  // A moved folder still holds the lock; the last owner's end releases it.
  DataFolder moved = std::move(*folder);
  // Destroys the moved-from object, which must not release the lock that now belongs to `moved`.
  folder.reset();
  EXPECT_EQ(OpenInAnotherProcess(dir), locked);
  // Assigning a folder with another path makes `moved` give up its first lock, so the child can
  // open the first folder although `moved` is still alive.
  moved = DataFolder::Open((root_ / "elsewhere").string(), kProgram);
  EXPECT_EQ(OpenInAnotherProcess(dir), "opened");
}

TEST_F(DataFolderTest, DefaultPathFollowsTheXdgDataHome) {
  // Copies the value, because a later setenv may invalidate the pointer from getenv. An unset
  // variable becomes nullopt, distinct from an empty one, so that it can be unset again at the
  // end.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("HOME", "/home/anna", 1);
  struct Case {
    const char* xdg;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME is used as it is; when it is unset, empty or relative, the path
  // falls back to .local/share under HOME.
  for (const Case& c :
       {Case{"/data/xdg", "/data/xdg/sketchpad"}, Case{nullptr, "/home/anna/.local/share/sketchpad"},
        Case{"", "/home/anna/.local/share/sketchpad"}, Case{"relative/path", "/home/anna/.local/share/sketchpad"}}) {
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(DataFolder::DefaultPath(kProgram), c.expected) << (c.xdg ? c.xdg : "unset");
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) {
      setenv(name, v->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
