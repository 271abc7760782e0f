#pragma once
// The server's SQLite file: a pool of connections for the request threads and one
// writing connection. The file is in WAL mode, so readers never wait for the writer, and
// every write reaches the disk before its answer goes out. Writes that arrive while a
// commit is being flushed are committed together in the next one (each in a savepoint of
// its own), so thousands of uploads a second share a few hundred flushes.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qserver {

class Connection;

class Database {
public:
    // Opens or creates the file (readable by its owner only) and brings its schema up to date.
    explicit Database(std::string path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs `work` on a pooled connection, outside any transaction.
    void read(const std::function<void(Connection&)>& work);
    // Runs `work` inside a write transaction and returns once it is on disk. An exception
    // from `work` undoes `work` alone and is rethrown here.
    void write(const std::function<void(Connection&)>& work);

    const std::string& path() const { return path_; }

private:
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);

    std::string path_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    struct PendingWrite;
    void commitBatch(std::vector<PendingWrite*>& batch);

    std::mutex writeMutex_;
    std::condition_variable written_;
    std::vector<PendingWrite*> queued_;
    bool committing_ = false;
    // All writes go through one connection, so its page cache stays warm: a connection's
    // cache is dropped whenever another connection has changed the file.
    std::unique_ptr<Connection> writer_;
};

}  // namespace qserver
