#pragma once
// What the stores see of a database connection, whichever database is behind it:
// statements prepared once and kept, every value reaching SQL through a bound parameter
// ("?1", "?2", ...), and transactions that roll back unless committed.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qserver {

enum class Dialect { Sqlite, Postgres };

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, bool constraint) : std::runtime_error(message), constraint_(constraint) {}
  // The statement broke a UNIQUE constraint (a login or chat already taken).
  bool isConstraint() const { return constraint_; }

 private:
  bool constraint_;
};

// A statement as its connection keeps it prepared.
class PreparedStatement {
 public:
  virtual ~PreparedStatement() = default;
  virtual void bindText(int index, std::string_view text) = 0;
  virtual void bindInteger(int index, std::int64_t value) = 0;
  virtual void bindNull(int index) = 0;
  // Bytes kept exactly as given, NUL included (the saves); SQLite keeps them as text.
  virtual void bindBytes(int index, std::string_view bytes) { bindText(index, bytes); }
  virtual bool step() = 0;
  virtual std::string text(int column) const = 0;
  virtual std::int64_t integer(int column) const = 0;
  virtual bool isNull(int column) const = 0;
  virtual std::string bytes(int column) const { return text(column); }
  // Forgets the bound values and the rows, ready for the next use.
  virtual void reset() = 0;
};

// One use of a prepared statement; the statement is reset when this goes away.
class Statement {
 public:
  explicit Statement(PreparedStatement& prepared) : prepared_(&prepared) {}
  Statement(Statement&& other) noexcept : prepared_(other.prepared_) { other.prepared_ = nullptr; }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;
  ~Statement() {
    if (prepared_) prepared_->reset();
  }

  // Parameters are numbered from 1, as in "?1".
  Statement& bind(int index, std::string_view text) {
    prepared_->bindText(index, text);
    return *this;
  }
  Statement& bind(int index, std::int64_t value) {
    prepared_->bindInteger(index, value);
    return *this;
  }
  Statement& bindNull(int index) {
    prepared_->bindNull(index);
    return *this;
  }
  Statement& bindOptional(int index, const std::optional<std::string_view>& text) {
    return text ? bind(index, *text) : bindNull(index);
  }
  // For columns that hold bytes as they came (the saves): kept whole, NUL included.
  // The bytes may be read in place until this use of the statement ends, so they must
  // outlive it (no temporaries).
  Statement& bindBytes(int index, std::string_view bytes) {
    prepared_->bindBytes(index, bytes);
    return *this;
  }
  Statement& bindOptionalBytes(int index, const std::optional<std::string_view>& bytes) {
    return bytes ? bindBytes(index, *bytes) : bindNull(index);
  }

  // Runs to the next row; false when there are no more.
  bool step() { return prepared_->step(); }
  // Runs to the end, for statements that return nothing.
  void run() {
    while (step()) {
    }
  }

  std::string text(int column) const { return prepared_->text(column); }
  std::int64_t integer(int column) const { return prepared_->integer(column); }
  bool isNull(int column) const { return prepared_->isNull(column); }
  std::string bytes(int column) const { return prepared_->bytes(column); }

 private:
  PreparedStatement* prepared_;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Dialect dialect() const = 0;

  // The statement for this SQL text, prepared on first use.
  Statement prepare(const std::string& sql) { return Statement(prepared(sql)); }
  // Runs a script of statements without parameters (schema and settings only).
  virtual void script(std::string_view sql) = 0;
  // Rows changed by the last statement that changed any.
  virtual int changes() const = 0;
  virtual bool hasTable(std::string_view name) = 0;

 protected:
  virtual PreparedStatement& prepared(const std::string& sql) = 0;
};

// BEGIN ... COMMIT, rolled back when left without commit(). An immediate transaction
// takes the write lock at once (SQLite; PostgreSQL locks rows as they are written).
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
