#include "server/src/SqliteDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include <sqlite3.h>

#include "server/src/Schema.h"
#include "server/src/Sqlite.h"

namespace qserver {

namespace {

// Password hashes and saves live in the file: create it for its owner only. SQLite gives
// its -wal and -shm files the same permissions.
void CreatePrivateFile(const std::string& path) {
  if (std::filesystem::exists(path)) return;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) throw std::runtime_error(path + ": " + std::strerror(errno));
  if (fd >= 0) ::close(fd);
}

// Frames in the log after a commit that make the next checkpoint due: SQLite's own
// automatic checkpoint waits for 1000 too.
constexpr int kCheckpointFrames = 1000;

void Configure(SqliteConnection& connection) {
  connection.Script(
      "PRAGMA busy_timeout = 10000;"
      "PRAGMA foreign_keys = ON;"
      "PRAGMA synchronous = FULL;");
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path) : path_(std::move(path)) {
  CreatePrivateFile(path_);
  auto first = std::make_unique<SqliteConnection>(path_, false);
  // Another server or an operator's command may be opening the same file right now.
  // Switching a file to WAL (and a transaction that meets the switch) is answered "busy"
  // at once rather than after a wait, so the wait is here.
  Configure(*first);
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    try {
      // A new file gets 16 KiB pages: a save of tens of kilobytes then takes two
      // pages instead of six, and a commit of many uploads writes fewer, larger frames
      // to the log. A file that already has pages keeps their size.
      first->Script("PRAGMA page_size = 16384; PRAGMA journal_mode = WAL;");
      MigrateSchema(*first);
      break;
    } catch (const SqliteError& error) {
      if (!error.IsBusy() || std::chrono::steady_clock::now() > giveUpAt) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  writer_ = std::move(first);
  checkpointer_ = std::make_unique<SqliteConnection>(path_, false);
  Configure(*checkpointer_);
  // This replaces the writer's automatic checkpoint.
  sqlite3_wal_hook(writer_->Handle(), &SqliteDatabase::WalCommitted, this);
  checkpointThread_ = std::thread([this] { CheckpointWhenAsked(); });
  writerThread_ = std::thread([this] { WriteWhenAsked(); });
}

SqliteDatabase::~SqliteDatabase() {
  {
    // The writer commits what is still queued before it ends.
    std::lock_guard lock(writeMutex_);
    writerStopping_ = true;
  }
  writeWanted_.notify_one();
  writerThread_.join();
  {
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWanted_.notify_one();
  checkpointThread_.join();
}

int SqliteDatabase::WalCommitted(void* self, sqlite3*, const char*, int frames) {
  if (frames >= kCheckpointFrames) {
    auto* database = static_cast<SqliteDatabase*>(self);
    {
      std::lock_guard lock(database->checkpointMutex_);
      database->checkpointAsked_ = true;
    }
    database->checkpointWanted_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteDatabase::CheckpointWhenAsked() {
  std::unique_lock lock(checkpointMutex_);
  for (;;) {
    checkpointWanted_.wait(lock, [&] { return checkpointAsked_ || stopping_; });
    if (stopping_) return;
    checkpointAsked_ = false;
    lock.unlock();
    // Passive, like SQLite's automatic one: copies what no reader still needs and
    // never holds up the writer or the readers. Failing now just leaves it for the next.
    sqlite3_wal_checkpoint_v2(checkpointer_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

std::unique_ptr<SqliteConnection> SqliteDatabase::Acquire() {
  {
    std::lock_guard lock(poolMutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  auto connection = std::make_unique<SqliteConnection>(path_, false);
  Configure(*connection);
  // Reads may run on the threads that serve the connections: they must never write.
  connection->Script("PRAGMA query_only = ON;");
  return connection;
}

void SqliteDatabase::Release(std::unique_ptr<SqliteConnection> connection) {
  std::lock_guard lock(poolMutex_);
  idle_.push_back(std::move(connection));
}

void SqliteDatabase::Read(const std::function<void(Connection&)>& work) {
  auto connection = Acquire();
  try {
    work(*connection);
  } catch (...) {
    Release(std::move(connection));
    throw;
  }
  Release(std::move(connection));
}

struct SqliteDatabase::PendingWrite {
  const std::function<void(Connection&)>* work = nullptr;
  std::exception_ptr error;
  // A write nobody waits for owns its work and is told through `written`.
  std::function<void(Connection&)> ownWork;
  Written written;
  bool done = false;
  // Each waiting thread is woken by itself, when its own write is committed: the
  // writes that wait for the next commit sleep on.
  std::condition_variable committed;
};

void SqliteDatabase::Enqueue(PendingWrite* write) {
  // Called with writeMutex_ held.
  queued_.push_back(write);
  writeWanted_.notify_one();
}

void SqliteDatabase::Write(const std::function<void(Connection&)>& work) {
  PendingWrite mine;
  mine.work = &work;
  {
    std::unique_lock lock(writeMutex_);
    Enqueue(&mine);
    mine.committed.wait(lock, [&] { return mine.done; });
  }
  if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteDatabase::WriteThen(std::function<void(Connection&)> work, Written written) {
  auto later = std::make_unique<PendingWrite>();
  later->ownWork = std::move(work);
  later->work = &later->ownWork;
  later->written = std::move(written);
  std::lock_guard lock(writeMutex_);
  Enqueue(later.release());  // the writer deletes it once it has told `written`
}

void SqliteDatabase::WriteWhenAsked() {
  std::vector<PendingWrite*> batch;
  std::vector<std::unique_ptr<PendingWrite>> told;
  std::unique_lock lock(writeMutex_);
  for (;;) {
    writeWanted_.wait(lock, [&] { return !queued_.empty() || writerStopping_; });
    if (queued_.empty()) return;  // stopping, and nothing is left to commit
    // Everything queued so far goes into one commit; what arrives meanwhile waits for
    // the next.
    batch.swap(queued_);
    lock.unlock();
    CommitBatch(batch);
    // The writes nobody waits for are told first, on this thread: each answer is
    // handed to its connection's own thread, which wakes far fewer threads than
    // there are writes.
    for (PendingWrite*& write : batch) {
      if (!write->written) continue;
      told.emplace_back(write);
      write = nullptr;
    }
    for (auto& write : told) {
      try {
        write->written(write->error);
      } catch (...) {
        // A failing caller must not stop the writer: its write stays as committed or
        // as undone as it was.
      }
    }
    told.clear();
    lock.lock();
    // Under the lock: a woken writer's PendingWrite goes away as soon as it sees done.
    for (PendingWrite* write : batch) {
      if (!write) continue;  // told above
      write->done = true;
      write->committed.notify_one();
    }
    batch.clear();
  }
}

void SqliteDatabase::CommitBatch(std::vector<PendingWrite*>& batch) {
  try {
    Transaction transaction(*writer_, true);
    for (PendingWrite* write : batch) {
      writer_->Prepare("SAVEPOINT one_write").Run();
      try {
        (*write->work)(*writer_);
        writer_->Prepare("RELEASE one_write").Run();
      } catch (...) {
        write->error = std::current_exception();
        writer_->Prepare("ROLLBACK TO one_write").Run();
        writer_->Prepare("RELEASE one_write").Run();
      }
    }
    transaction.Commit();
  } catch (...) {
    // Nothing of the batch reached the disk: every write in it failed.
    for (PendingWrite* write : batch) {
      if (!write->error) write->error = std::current_exception();
    }
  }
}

}  // namespace qserver
