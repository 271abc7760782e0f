// Replacing a small file whole: the new text or, on failure, the old file untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomically(path, "first", error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::string(100000, 'x'), error)) << error;
  EXPECT_EQ(Read(path), std::string(100000, 'x'));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);

  // A folder where the file should be: the rename fails, the folder stays, the new file goes.
  std::filesystem::create_directories(dir / "taken");
  EXPECT_FALSE(engine::WriteFileAtomically((dir / "taken").string(), "text", error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.new"));
  EXPECT_FALSE(engine::WriteFileAtomically((dir / "missing" / "f").string(), "text", error));
  std::filesystem::remove_all(dir);
}

}  // namespace
