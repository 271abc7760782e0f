/*
 * Runs SQL over one libpq connection behind the PreparedStatement interface. Prepared rewrites ?N
 * placeholders to $N, prepares the text on the server once and keeps the statement under its
 * original SQL. A statement is bound, stepped through its rows, read, and Reset before it is used
 * with other values; the first Step sends it, and the whole result is held until Reset. Failures
 * reported by libpq become PostgresError, with the SQLSTATE when there is one.
 */
#include "server/src/Postgres.h"

#include <algorithm>
#include <charconv>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace qserver {

namespace {

// Only the primary message: the detail lines may quote the values of a row.
[[noreturn]] void Fail(PGconn* conn, const PGresult* result) {
  std::string message;
  std::string state;
  if (result) {
    if (const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) message = primary;
    if (const char* code = PQresultErrorField(result, PG_DIAG_SQLSTATE)) state = code;
  }
  if (message.empty()) {
    message = PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  }
  throw PostgresError("postgresql: " + message, state);
}

bool Succeeded(const PGresult* result) {
  const auto status = PQresultStatus(result);
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// A failed result is let go before its error is thrown.
[[noreturn]] void ClearAndFail(PGconn* conn, PGresult* result) {
  // Fail copies the message out of the result, so the result has to live until the exception is
  // built.
  try {
    Fail(conn, result);
  } catch (...) {
    PQclear(result);
    throw;
  }
}

}  // namespace

// 23505 is PostgreSQL's unique violation. The base is built before the member, so the code is
// compared before it is moved away.
PostgresError::PostgresError(const std::string& message, std::string sqlState)
    : DatabaseError(message, sqlState == "23505"), sqlState_(std::move(sqlState)) {}

// Serialization failure and deadlock: the same transaction may succeed when run again.
bool PostgresError::IsTransient() const { return sqlState_ == "40001" || sqlState_ == "40P01"; }

class PostgresConnection::PostgresStatement : public PreparedStatement {
 public:
  PostgresStatement(PostgresConnection& owner, std::string name, int parameters)
      : owner_(owner),
        name_(std::move(name)),
        values_(static_cast<std::size_t>(parameters)),
        binary_(static_cast<std::size_t>(parameters), 0),
        lengths_(static_cast<std::size_t>(parameters), 0) {}
  PostgresStatement(const PostgresStatement&) = delete;
  PostgresStatement& operator=(const PostgresStatement&) = delete;
  ~PostgresStatement() override { PQclear(result_); }

  void BindText(int index, std::string_view text) override {
    // Parameters travel as C strings, and PostgreSQL text cannot hold a NUL anyway.
    if (text.find('\0') != std::string_view::npos) {
      throw DatabaseError("postgresql: a text with a NUL character cannot be stored", false);
    }
    Slot(index) = std::string(text);
  }
  void BindInteger(int index, std::int64_t value) override { Slot(index) = std::to_string(value); }
  void BindNull(int index) override { Slot(index).reset(); }
  void BindBytes(int index, std::string_view bytes) override {
    Slot(index) = std::string(bytes);
    binary_[static_cast<std::size_t>(index - 1)] = 1;
  }
  // bytea arrives as text in hex ("\x4142").
  std::string Bytes(int column) const override {
    // NULL reads as empty, just like an empty bytea; IsNull tells them apart.
    if (PQgetisnull(result_, row_, column)) return {};
    std::size_t length = 0;
    unsigned char* raw =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_, row_, column)), &length);
    if (!raw) throw DatabaseError("postgresql: out of memory reading bytes", false);
    std::string out(reinterpret_cast<const char*>(raw), length);
    PQfreemem(raw);
    return out;
  }

  bool Step() override {
    if (!result_) Execute();
    // row_ starts at -1: with two rows the calls leave it at 0, 1 and 2 and answer true, true,
    // false. A statement that returns no rows answers false at once, though it has run.
    ++row_;
    return row_ < PQntuples(result_);
  }

  std::string Text(int column) const override {
    if (PQgetisnull(result_, row_, column)) return {};
    return std::string(PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column)));
  }
  std::int64_t Integer(int column) const override {
    if (PQgetisnull(result_, row_, column)) return 0;
    const char* value = PQgetvalue(result_, row_, column);
    std::int64_t number = 0;
    // from_chars leaves number at 0 when no digits lead the text or the value does not fit.
    std::from_chars(value, value + PQgetlength(result_, row_, column), number);
    return number;
  }
  bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }

  void Reset() override {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    for (auto& value : values_) value.reset();
    std::fill(binary_.begin(), binary_.end(), 0);
  }

 private:
  std::optional<std::string>& Slot(int index) {
    if (index < 1 || index > static_cast<int>(values_.size())) {
      throw DatabaseError("postgresql: no parameter ?" + std::to_string(index) + " in the statement", false);
    }
    return values_[static_cast<std::size_t>(index - 1)];
  }

  void Execute() {
    std::vector<const char*> pointers;
    pointers.reserve(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
      // A null pointer sends SQL NULL. The pointers lead into values_, which must stay unchanged
      // during the call; libpq uses the lengths only for binary parameters and reads text up to
      // its NUL.
      pointers.push_back(values_[i] ? values_[i]->data() : nullptr);
      lengths_[i] = values_[i] ? static_cast<int>(values_[i]->size()) : 0;
    }
    // The last 0 asks for results as text, which Bytes and Integer rely on.
    result_ = PQexecPrepared(owner_.conn_, name_.c_str(), static_cast<int>(pointers.size()), pointers.data(),
                             lengths_.data(), binary_.data(), 0);
    if (!Succeeded(result_)) {
      PGresult* failed = result_;
      // Set to null first, so the destructor does not free the result twice and a later Step sends
      // the statement again.
      result_ = nullptr;
      ClearAndFail(owner_.conn_, failed);
    }
    const std::string_view status = PQcmdStatus(result_);
    // Other commands, such as SELECT, leave the last change count as it was. For "INSERT 0 3"
    // PQcmdTuples gives "3".
    if (status.starts_with("INSERT") || status.starts_with("UPDATE") || status.starts_with("DELETE")) {
      const char* count = PQcmdTuples(result_);
      owner_.changes_ = std::atoi(count);
    }
    row_ = -1;
  }

  PostgresConnection& owner_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;
  std::vector<int> binary_;  // 1: bytes sent as they are, for a bytea column
  std::vector<int> lengths_;
  PGresult* result_ = nullptr;
  int row_ = -1;
};

PostgresConnection::PostgresConnection(const std::string& url) {
  conn_ = PQconnectdb(url.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    // The destructor does not run when the constructor throws, so the connection is closed here,
    // after its message was copied.
    PQfinish(conn_);
    conn_ = nullptr;
    throw PostgresError("postgresql: " + message, "");
  }
  if (PQsetClientEncoding(conn_, "UTF8") != 0) Fail(conn_, nullptr);
  // Notices (such as "table already exists, skipping") are not the operator's business.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
  statements_.clear();
  if (conn_) PQfinish(conn_);
}

bool PostgresConnection::Usable() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

std::string PostgresConnection::Placeholders(std::string_view sql, int& parameters) {
  std::string out;
  out.reserve(sql.size());
  parameters = 0;
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    // Quoted text is copied as it stands, so '?1' is no placeholder. A doubled quote closes and
    // reopens the quoting, which comes to the same.
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '?' && i + 1 < sql.size() && sql[i + 1] >= '1' && sql[i + 1] <= '9') {
      int number = 0;
      std::size_t j = i + 1;
      while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9') number = number * 10 + (sql[j++] - '0');
      // The highest number counts, not how many there are: "a = ?2 OR b = ?2" gives 2 parameters
      // and "$2" twice.
      parameters = std::max(parameters, number);
      out += '$';
      out += std::to_string(number);
      i = j - 1;
    } else {
      out += c;
    }
  }
  return out;
}

PreparedStatement& PostgresConnection::Prepared(const std::string& sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return *found->second;
  int parameters = 0;
  const std::string text = Placeholders(sql, parameters);
  // Numbered from the cache size: q1, q2 and so on. The entry is added only after PQprepare
  // succeeds, so a failed statement is not cached and its name is used again.
  const std::string name = "q" + std::to_string(statements_.size() + 1);
  PGresult* result = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
  if (!Succeeded(result)) ClearAndFail(conn_, result);
  PQclear(result);
  auto& kept = statements_[sql];
  kept = std::make_unique<PostgresStatement>(*this, name, parameters);
  return *kept;
}

void PostgresConnection::Script(std::string_view sql) {
  // PQexec takes several statements split by semicolons and returns the last result; placeholders
  // are not rewritten here.
  PGresult* result = PQexec(conn_, std::string(sql).c_str());
  if (!Succeeded(result)) ClearAndFail(conn_, result);
  PQclear(result);
}

bool PostgresConnection::HasTable(std::string_view name) {
  // Only the current schema is searched, and the name must match in case.
  auto query = Prepare("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename = ?1");
  query.Bind(1, name);
  return query.Step();
}

}  // namespace qserver
