#pragma once
// The server's SQLite file: a pool of read-only connections for the request threads and
// one writing connection. The file is in WAL mode, so readers never wait for the writer, and
// every write reaches the disk before its answer goes out. Writes that arrive while a
// commit is being flushed are committed together in the next one (each in a savepoint of
// its own), so thousands of uploads a second share a few hundred flushes.

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "server/src/Database.h"

struct sqlite3;

namespace qserver {

class SqliteConnection;

class SqliteDatabase : public Database {
 public:
  // Opens or creates the file (readable by its owner only) and brings its schema up to date.
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase() override;

  void Read(const std::function<void(Connection&)>& work) override;
  void Write(const std::function<void(Connection&)>& work) override;
  void WriteThen(std::function<void(Connection&)> work, Written written) override;
  bool WritesQueue() const override { return true; }
  bool ReadsNeverWait() const override { return true; }
  Dialect GetDialect() const override { return Dialect::Sqlite; }

  const std::string& Path() const { return path_; }

 private:
  std::unique_ptr<SqliteConnection> Acquire();
  void Release(std::unique_ptr<SqliteConnection> connection);

  std::string path_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<SqliteConnection>> idle_;
  struct PendingWrite;
  void Enqueue(PendingWrite* write);
  void CommitBatch(std::vector<PendingWrite*>& batch);
  static int WalCommitted(void* self, ::sqlite3* db, const char* name, int frames);
  void CheckpointWhenAsked();

  void WriteWhenAsked();

  // All writes go through one connection on a thread of its own, so its page cache stays
  // warm (a connection's cache is dropped whenever another connection has changed the
  // file), and the next commit starts as soon as the last one is flushed instead of
  // waiting for one of the waiting threads to wake up and take it.
  std::mutex writeMutex_;
  std::condition_variable writeWanted_;
  std::vector<PendingWrite*> queued_;
  bool writerStopping_ = false;
  std::unique_ptr<SqliteConnection> writer_;
  std::thread writerThread_;

  // The log is copied back into the file on a thread of its own, so the writes that
  // wait for the next commit never wait for a checkpoint too.
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWanted_;
  bool checkpointAsked_ = false;
  bool stopping_ = false;
  std::unique_ptr<SqliteConnection> checkpointer_;
  std::thread checkpointThread_;
};

}  // namespace qserver
