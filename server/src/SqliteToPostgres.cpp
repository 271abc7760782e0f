/*
 * Moves the rows of a fixed list of tables from a SQLite database into a PostgreSQL one, inside
 * one write on the target. The target's tables are checked for existing rows before the first
 * insert, then CopyTable goes through the list and inserts row by row with bound parameters.
 * SELECT and INSERT are built from the same column list, so a column's position ties the value
 * read to the parameter written. The source is read within one transaction for all tables, so
 * accounts and the rows that refer to them agree.
 */
#include "server/src/SqliteToPostgres.h"

#include <stdexcept>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

namespace {

// Decides which getter and which Bind call CopyTable uses; a null is handled before the kind is
// looked at.
enum class Kind { Integer, Text, Bytes };

struct Column {
  const char* name;
  Kind kind;
};

struct Table {
  const char* name;
  // The first column also sets the copying order, since the SELECT ends in ORDER BY 1.
  std::vector<Column> columns;
  bool hasId;  // an id PostgreSQL hands out: its sequence goes on after the copied ones
};

// In an order that keeps every reference to a row already copied.
const std::vector<Table>& Tables() {
  // accounts stands before saves and reminders, which carry account_id, and reports before
  // comments, which carry report_id. Only columns named here are copied, so a new column in the
  // schema needs an entry too.
  static const std::vector<Table> list = {
      {"accounts",
       {{"id", Kind::Integer},
        {"login", Kind::Text},
        {"password_hash", Kind::Text},
        {"sync_count", Kind::Integer},
        {"yandex_id", Kind::Text},
        {"address", Kind::Text},
        {"skip_points", Kind::Integer},
        {"rebirths", Kind::Integer},
        {"created_at", Kind::Integer},
        {"uploaded_at", Kind::Integer},
        {"telegram_id", Kind::Text},
        {"push_enabled", Kind::Integer}},
       true},
      {"saves", {{"account_id", Kind::Integer}, {"s1", Kind::Bytes}, {"s2", Kind::Bytes}, {"s3", Kind::Bytes}}, false},
      {"reports",
       {{"id", Kind::Integer},
        {"signature", Kind::Text},
        {"version", Kind::Text},
        {"platform", Kind::Text},
        {"language", Kind::Text},
        {"report", Kind::Text},
        {"save", Kind::Bytes},
        {"created_at", Kind::Integer}},
       true},
      {"report_replies", {{"signature", Kind::Text}, {"ignore_bug", Kind::Integer}, {"answer", Kind::Text}}, false},
      {"comments",
       {{"id", Kind::Integer}, {"report_id", Kind::Integer}, {"text", Kind::Text}, {"created_at", Kind::Integer}},
       true},
      {"reminders",
       {{"id", Kind::Integer},
        {"account_id", Kind::Integer},
        {"due_at", Kind::Integer},
        {"text", Kind::Text},
        {"attempts", Kind::Integer},
        {"next_try_at", Kind::Integer}},
       true},
  };
  return list;
}

std::int64_t CopyTable(const Table& table, Connection& from, Connection& to) {
  std::string names;
  std::string slots;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (i > 0) {
      names += ", ";
      slots += ", ";
    }
    names += table.columns[i].name;
    // Parameters count from 1 while result columns count from 0, so three columns give "?1, ?2,
    // ?3".
    slots += "?" + std::to_string(i + 1);
  }
  auto rows = from.Prepare(std::string("SELECT ") + names + " FROM " + table.name + " ORDER BY 1");
  const std::string insert = std::string("INSERT INTO ") + table.name + " (" + names + ") VALUES (" + slots + ")";
  std::int64_t copied = 0;
  while (rows.Step()) {
    auto row = to.Prepare(insert);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const int column = static_cast<int>(i);
      const int parameter = column + 1;
      // A null is passed on as null whatever the column's kind, which keeps it distinct from 0 and
      // from empty text.
      if (rows.IsNull(column)) {
        row.BindNull(parameter);
        continue;
      }
      switch (table.columns[i].kind) {
        case Kind::Integer:
          row.Bind(parameter, rows.Integer(column));
          break;
        case Kind::Text:
          row.Bind(parameter, rows.Text(column));
          break;
        case Kind::Bytes:
          row.BindBytes(parameter, rows.Bytes(column));
          break;
      }
    }
    row.Run();
    ++copied;
  }
  if (table.hasId) {
    // With false as its last argument, setval makes the given value the next one handed out: a
    // highest id of 41 gives 42, an empty table gives 1. Without this step the sequence could hand
    // out ids that the copied rows already hold.
    to.Prepare(std::string("SELECT setval(pg_get_serial_sequence('") + table.name +
               "', 'id'), coalesce(max(id), 0) + 1, false) FROM " + table.name)
        .Run();
  }
  return copied;
}

}  // namespace

std::vector<CopiedTable> CopySqliteIntoPostgres(Database& source, Database& target) {
  if (source.GetDialect() != Dialect::Sqlite)
    throw std::runtime_error("the database to copy from must be a SQLite file");
  if (target.GetDialect() != Dialect::Postgres)
    throw std::runtime_error("--db must name a PostgreSQL database to copy into");
  std::vector<CopiedTable> copied;
  target.Write([&](Connection& to) {
    // The list lives outside the callback, so it is emptied here to hold the counts of this run
    // alone.
    copied.clear();
    for (const Table& table : Tables()) {
      auto any = to.Prepare(std::string("SELECT 1 FROM ") + table.name + " LIMIT 1");
      // A single row in one of the tables stops the copy, and the exception leaves the callback
      // before anything is inserted.
      if (any.Step()) throw std::runtime_error(std::string("the PostgreSQL database already holds ") + table.name);
    }
    source.Read([&](Connection& from) {
      // One snapshot of the file, even while its server goes on writing.
      Transaction snapshot(from, false);
      for (const Table& table : Tables()) copied.push_back({table.name, CopyTable(table, from, to)});
    });
  });
  return copied;
}

}  // namespace qserver
