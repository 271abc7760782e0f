#pragma once
// A thin layer over SQLite: every value reaches SQL through a bound parameter of a
// prepared statement, and each connection keeps its statements prepared for reuse.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace qserver {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);
    int code() const { return code_; }
    // The statement broke a UNIQUE constraint (a login or chat already taken).
    bool isConstraint() const;

private:
    int code_;
};

// One use of a prepared statement; the statement is reset when this goes away.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt);
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters are numbered from 1, as in "?1".
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t value);
    Statement& bindNull(int index);
    Statement& bindOptional(int index, const std::optional<std::string_view>& text);

    // Runs to the next row; false when there are no more.
    bool step();
    // Runs to the end, for statements that return nothing.
    void run();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3* db() const;
    sqlite3_stmt* stmt_;
};

class Connection {
public:
    // Opens (and creates when allowed) the database file.
    Connection(const std::string& path, bool create);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // The statement for this SQL text, prepared on first use.
    Statement prepare(const std::string& sql);
    // Runs a script of statements without parameters (schema and settings only).
    void script(std::string_view sql);

    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// BEGIN ... COMMIT, rolled back when left without commit().
class Transaction {
public:
    Transaction(Connection& connection, bool immediate);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace qserver
