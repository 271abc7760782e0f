// Replacing a small file whole: the new text or, on failure, the old file untouched.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/AtomicFile.h"

namespace {

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AtomicFile, ReplacesTheTextWholeAndLeavesNothingBeside) {
  const auto dir = std::filesystem::temp_directory_path() / "quillow-atomic-file-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto path = (dir / "panel.json").string();
  ASSERT_EQ(engine::WriteFileAtomically(path, "first"), 0);
  ASSERT_EQ(engine::WriteFileAtomically(path, std::string(100000, 'x')), 0);
  EXPECT_EQ(Read(path), std::string(100000, 'x'));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // A folder where the file should be: the rename fails, the folder stays, the new file goes.
  std::filesystem::create_directories(dir / "taken");
  EXPECT_EQ(engine::WriteFileAtomically((dir / "taken").string(), "text"), EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 2)
      << "the new file was left beside";
  EXPECT_EQ(engine::WriteFileAtomically((dir / "missing" / "f").string(), "text"), ENOENT);
  std::filesystem::remove_all(dir);
}

}  // namespace
