/*
 * Gives each test a fresh asset folder with two empty scenes, collects log entries, and builds an
 * engine on request. MakeEngine is separate from SetUp so that a test can first write or replace
 * scene files with WriteFile. TearDown destroys the engine before it removes the log subscription
 * and the folder.
 */
#pragma once
// An engine with an in-memory store and a scene list of its own, for engine tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/CredentialStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test is named "Name/3": the slash would nest the case's folder in one
    // that nothing removes.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    // The process id and the test name together keep test processes running at the same time out
    // of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("quillow-engine-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::create_directories(dir_ / "scenes");
    // The list order gives the index used for loading: LoadScene(0) loads First.
    WriteFile("scenes/build.json", R"({"scenes": ["First", "Second"]})");
    WriteFile("scenes/First.json", R"({"objects": []})");
    WriteFile("scenes/Second.json", R"({"objects": []})");
    engine::Log::SetEcho(false);
    logId_ = engine::Log::Subscribe([this](const engine::LogEntry& e) { logs.push_back(e); });
  }
  void TearDown() override {
    // Entries logged while the engine shuts down still reach `logs`, since the subscription ends
    // only on the next line.
    engine_.reset();
    // The callback holds `this`, so it must be gone before the fixture is destroyed.
    engine::Log::Unsubscribe(logId_);
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(dir_);
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }

  // The settings live in memory, while the credentials go to a file in the test's folder. A second
  // call replaces the engine, which makes earlier references to it invalid.
  engine::Engine& MakeEngine() {
    engine::EngineConfig config;
    config.assetsDir = dir_.string();
    engine_ =
        std::make_unique<engine::Engine>(config, engine::SettingsStore::Open(":memory:"),
                                         std::make_unique<engine::CredentialStore>((dir_ / "credentials").string()));
    return *engine_;
  }

  // Counts entries that contain `part` anywhere in their message; with exceptionsOnly, just those
  // flagged as exceptions.
  int CountLogs(const std::string& part, bool exceptionsOnly = false) const {
    int n = 0;
    for (auto& e : logs)
      if (e.message.find(part) != std::string::npos && (!exceptionsOnly || e.exception)) ++n;
    return n;
  }

  std::vector<engine::LogEntry> logs;
  std::unique_ptr<engine::Engine> engine_;

 private:
  std::filesystem::path dir_;
  int logId_ = 0;
};
