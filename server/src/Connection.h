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
  bool IsConstraint() const { return constraint_; }

 private:
  bool constraint_;
};

// A statement as its connection keeps it prepared.
class PreparedStatement {
 public:
  virtual ~PreparedStatement() = default;
  virtual void BindText(int index, std::string_view text) = 0;
  virtual void BindInteger(int index, std::int64_t value) = 0;
  virtual void BindNull(int index) = 0;
  // Bytes kept exactly as given, NUL included (the saves); SQLite keeps them as text.
  virtual void BindBytes(int index, std::string_view bytes) { BindText(index, bytes); }
  virtual bool Step() = 0;
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Integer(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
  virtual std::string Bytes(int column) const { return Text(column); }
  // Forgets the bound values and the rows, ready for the next use.
  virtual void Reset() = 0;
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
    if (prepared_) prepared_->Reset();
  }

  // Parameters are numbered from 1, as in "?1".
  Statement& Bind(int index, std::string_view text) {
    prepared_->BindText(index, text);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    prepared_->BindInteger(index, value);
    return *this;
  }
  Statement& BindNull(int index) {
    prepared_->BindNull(index);
    return *this;
  }
  Statement& BindOptional(int index, const std::optional<std::string_view>& text) {
    return text ? Bind(index, *text) : BindNull(index);
  }
  // For columns that hold bytes as they came (the saves): kept whole, NUL included.
  // The bytes may be read in place until this use of the statement ends, so they must
  // outlive it (no temporaries).
  Statement& BindBytes(int index, std::string_view bytes) {
    prepared_->BindBytes(index, bytes);
    return *this;
  }
  Statement& BindOptionalBytes(int index, const std::optional<std::string_view>& bytes) {
    return bytes ? BindBytes(index, *bytes) : BindNull(index);
  }

  // Runs to the next row; false when there are no more.
  bool Step() { return prepared_->Step(); }
  // Runs to the end, for statements that return nothing.
  void Run() {
    while (Step()) {
    }
  }

  std::string Text(int column) const { return prepared_->Text(column); }
  std::int64_t Integer(int column) const { return prepared_->Integer(column); }
  bool IsNull(int column) const { return prepared_->IsNull(column); }
  std::string Bytes(int column) const { return prepared_->Bytes(column); }

 private:
  PreparedStatement* prepared_;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Dialect GetDialect() const = 0;

  // The statement for this SQL text, prepared on first use.
  Statement Prepare(const std::string& sql) { return Statement(Prepared(sql)); }
  // Runs a script of statements without parameters (schema and settings only).
  virtual void Script(std::string_view sql) = 0;
  // Rows changed by the last statement that changed any.
  virtual int Changes() const = 0;
  virtual bool HasTable(std::string_view name) = 0;

 protected:
  virtual PreparedStatement& Prepared(const std::string& sql) = 0;
};

// BEGIN ... COMMIT, rolled back when left without Commit(). An immediate transaction
// takes the write lock at once (SQLite; PostgreSQL locks rows as they are written).
class Transaction {
 public:
  Transaction(Connection& connection, bool immediate);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void Commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace qserver
