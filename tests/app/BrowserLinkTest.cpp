// Links go to the desktop's opener as one argument, never through a shell; without the opener,
// or for an address of another kind, the reason comes back.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/BrowserLink.h"

namespace {

// Makes a temporary folder the whole PATH, so the only opener a test can find is one it wrote
// there itself. The old PATH is put back afterwards.
class BrowserLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("quillow-browser-link-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string oldPath_;
  std::string error;
};

TEST_F(BrowserLink, TheAddressReachesTheOpenerAsItsOneArgument) {
  const auto record = dir_ / "arguments";
  std::ofstream(dir_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string()
                                   << ".part'\n/bin/mv '" << record.string() << ".part' '" << record.string() << "'\n";
  std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
  // A shell would split this at the & and ; and run the touch command, leaving the file looked for
  // at the end.
  const std::string url = "https://quillow.example/?a=1&b=$(touch pwned);echo";
  ASSERT_TRUE(app::OpenInBrowser(url, error)) << error;
  // The opener may still be running when the call returns, so the record gets up to 500 waits of
  // 10 ms, about five seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(BrowserLink, WithoutTheOpenerOrForAnotherKindOfAddressItSaysWhy) {
  // No opener was written in this test, so a valid address fails for want of the program.
  EXPECT_FALSE(app::OpenInBrowser("https://quillow.example/", error));
  EXPECT_NE(error.find("xdg-utils"), std::string::npos) << error;
  // Two foreign schemes, and a text that the opener would read as an option of its own.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help"}) {
    EXPECT_FALSE(app::OpenInBrowser(url, error)) << url;
    EXPECT_EQ(error, "not a web or mail address");
  }
}

}  // namespace
