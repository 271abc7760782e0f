/*
 * Stores bug reports, players' comments and the replies to reports, each method in one Read or
 * Write call. A reply belongs to a signature, not to one report: SetReply goes from a report to
 * its signature, and Add looks that signature up, so a later report of the same errors is answered
 * at once. Usage and DropOldest share one byte expression, so an amount worked out from the first
 * fits the second.
 */
#include "server/src/ReportStore.h"

#include <stdexcept>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

ReportStore::ReportStore(Database& database) : database_(database) {}

ReportReply ReportStore::Add(const NewReport& report, std::int64_t now) {
  ReportReply reply;
  database_.Write([&](Connection& db) {
    auto insert = db.Prepare(
        "INSERT INTO reports (signature, version, platform, language, report, save, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING id");
    insert.Bind(1, report.signature)
        .Bind(2, report.version)
        .Bind(3, report.platform)
        .Bind(4, report.language)
        .Bind(5, report.report)
        .BindBytes(6, report.save)
        .Bind(7, now);
    // RETURNING hands the new id back as a result row, hence Step on an insert. Throwing here
    // leaves the transaction uncommitted.
    if (!insert.Step()) throw std::runtime_error("a new report got no number");
    reply.id = insert.Integer(0);
    insert.Run();
    auto known = db.Prepare("SELECT ignore_bug, answer FROM report_replies WHERE signature = ?1");
    known.Bind(1, report.signature);
    if (known.Step()) {
      reply.ignoreBug = known.Integer(0) != 0;
      reply.answer = known.Text(1);
    }
  });
  return reply;
}

bool ReportStore::AddComment(std::int64_t reportId, std::string_view text, std::int64_t now) {
  bool added = false;
  database_.Write([&](Connection& db) {
    auto exists = db.Prepare("SELECT 1 FROM reports WHERE id = ?1");
    exists.Bind(1, reportId);
    // The report may have been dropped since the player got its number; the answer is then false
    // and no comment is written.
    if (!exists.Step()) return;
    db.Prepare("INSERT INTO comments (report_id, text, created_at) VALUES (?1, ?2, ?3)")
        .Bind(1, reportId)
        .Bind(2, text)
        .Bind(3, now)
        .Run();
    added = true;
  });
  return added;
}

bool ReportStore::SetReply(std::int64_t reportId, std::optional<bool> ignoreBug,
                           std::optional<std::string_view> answer) {
  bool found = false;
  database_.Write([&](Connection& db) {
    std::string signature;
    {
      auto query = db.Prepare("SELECT signature FROM reports WHERE id = ?1");
      query.Bind(1, reportId);
      if (!query.Step()) return;
      signature = query.Text(0);
    }
    found = true;
    // Makes sure a row exists and leaves an existing one as it is, so the updates below change
    // just what was given. An absent optional keeps the stored value, while an empty answer text
    // replaces it.
    db.Prepare("INSERT INTO report_replies (signature) VALUES (?1) ON CONFLICT (signature) DO NOTHING")
        .Bind(1, signature)
        .Run();
    if (ignoreBug) {
      db.Prepare("UPDATE report_replies SET ignore_bug = ?2 WHERE signature = ?1")
          .Bind(1, signature)
          .Bind(2, std::int64_t{*ignoreBug ? 1 : 0})
          .Run();
    }
    if (answer) {
      db.Prepare("UPDATE report_replies SET answer = ?2 WHERE signature = ?1")
          .Bind(1, signature)
          .Bind(2, *answer)
          .Run();
    }
  });
  return found;
}

namespace {

// The bytes of a report's text and save as stored, whichever database holds them.
std::string ReportBytesOf(Dialect dialect) {
  // SQLite's length counts characters in text but bytes in a blob: "é" is 1 as text and 2 as a
  // blob. octet_length counts bytes already.
  return dialect == Dialect::Postgres ? "octet_length(report) + octet_length(save)"
                                      : "length(CAST(report AS BLOB)) + length(CAST(save AS BLOB))";
}

}  // namespace

ReportUsage ReportStore::Usage() {
  ReportUsage usage;
  database_.Read([&](Connection& db) {
    auto sizes = db.Prepare("SELECT COALESCE(SUM(" + ReportBytesOf(db.GetDialect()) + "), 0) FROM reports");
    if (sizes.Step()) usage.reportBytes = sizes.Integer(0);
    // PostgreSQL returns the SUM of bigint sizes as numeric, so the query casts it back to bigint.
    if (db.GetDialect() == Dialect::Postgres) {
      // The server's own tables (indexes and TOAST included) in its schema, not the
      // whole database, which may hold other things beside them.
      auto total = db.Prepare(
          "SELECT COALESCE(SUM(pg_total_relation_size(c.oid)), 0)::bigint FROM pg_class c "
          "JOIN pg_namespace n ON n.oid = c.relnamespace "
          "WHERE n.nspname = current_schema() AND c.relkind = 'r'");
      if (total.Step()) usage.databaseBytes = total.Integer(0);
      return;
    }
    std::int64_t pages = 0, freePages = 0, pageSize = 0;
    if (auto q = db.Prepare("PRAGMA page_count"); q.Step()) pages = q.Integer(0);
    if (auto q = db.Prepare("PRAGMA freelist_count"); q.Step()) freePages = q.Integer(0);
    if (auto q = db.Prepare("PRAGMA page_size"); q.Step()) pageSize = q.Integer(0);
    // Pages emptied by deletes can stay in the file on the free list, so they are taken off: 1000
    // pages of 4096 bytes with 200 free count as 3,276,800 bytes.
    usage.databaseBytes = (pages - freePages) * pageSize;
  });
  return usage;
}

std::int64_t ReportStore::DropOldest(std::int64_t bytes) {
  std::int64_t dropped = 0;
  database_.Write([&](Connection& db) {
    std::int64_t lastId = 0;
    {
      auto oldest = db.Prepare("SELECT id, " + ReportBytesOf(db.GetDialect()) + " FROM reports ORDER BY id");
      // Whole reports are dropped, so the total may pass the request: for 15 bytes and sizes 10, 8
      // and 5, the first two go, 18 bytes in all. A request of zero or less reads no row and
      // deletes nothing.
      while (dropped < bytes && oldest.Step()) {
        lastId = oldest.Integer(0);
        dropped += oldest.Integer(1);
      }
    }
    if (lastId == 0) return;
    // Comments go with their reports; replies stay, since they hang on the signature and still
    // answer later reports.
    db.Prepare("DELETE FROM comments WHERE report_id <= ?1").Bind(1, lastId).Run();
    db.Prepare("DELETE FROM reports WHERE id <= ?1").Bind(1, lastId).Run();
  });
  return dropped;
}

}  // namespace qserver
