#include "server/src/ReportStore.h"

#include <stdexcept>

#include "server/src/Connection.h"
#include "server/src/Database.h"

namespace qserver {

ReportStore::ReportStore(Database& database) : database_(database) {}

ReportReply ReportStore::add(const NewReport& report, std::int64_t now) {
  ReportReply reply;
  database_.write([&](Connection& db) {
    auto insert = db.prepare(
        "INSERT INTO reports (signature, version, platform, language, report, save, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING id");
    insert.bind(1, report.signature)
        .bind(2, report.version)
        .bind(3, report.platform)
        .bind(4, report.language)
        .bind(5, report.report)
        .bindBytes(6, report.save)
        .bind(7, now);
    if (!insert.step()) throw std::runtime_error("a new report got no number");
    reply.id = insert.integer(0);
    insert.run();
    auto known = db.prepare("SELECT ignore_bug, answer FROM report_replies WHERE signature = ?1");
    known.bind(1, report.signature);
    if (known.step()) {
      reply.ignoreBug = known.integer(0) != 0;
      reply.answer = known.text(1);
    }
  });
  return reply;
}

bool ReportStore::addComment(std::int64_t reportId, std::string_view text, std::int64_t now) {
  bool added = false;
  database_.write([&](Connection& db) {
    auto exists = db.prepare("SELECT 1 FROM reports WHERE id = ?1");
    exists.bind(1, reportId);
    if (!exists.step()) return;
    db.prepare("INSERT INTO comments (report_id, text, created_at) VALUES (?1, ?2, ?3)")
        .bind(1, reportId)
        .bind(2, text)
        .bind(3, now)
        .run();
    added = true;
  });
  return added;
}

bool ReportStore::setReply(std::int64_t reportId, std::optional<bool> ignoreBug,
                           std::optional<std::string_view> answer) {
  bool found = false;
  database_.write([&](Connection& db) {
    std::string signature;
    {
      auto query = db.prepare("SELECT signature FROM reports WHERE id = ?1");
      query.bind(1, reportId);
      if (!query.step()) return;
      signature = query.text(0);
    }
    found = true;
    db.prepare("INSERT INTO report_replies (signature) VALUES (?1) ON CONFLICT (signature) DO NOTHING")
        .bind(1, signature)
        .run();
    if (ignoreBug) {
      db.prepare("UPDATE report_replies SET ignore_bug = ?2 WHERE signature = ?1")
          .bind(1, signature)
          .bind(2, std::int64_t{*ignoreBug ? 1 : 0})
          .run();
    }
    if (answer) {
      db.prepare("UPDATE report_replies SET answer = ?2 WHERE signature = ?1")
          .bind(1, signature)
          .bind(2, *answer)
          .run();
    }
  });
  return found;
}

namespace {

// The bytes of a report's text and save as stored, whichever database holds them.
std::string reportBytesOf(Dialect dialect) {
  return dialect == Dialect::Postgres ? "octet_length(report) + octet_length(save)"
                                      : "length(CAST(report AS BLOB)) + length(CAST(save AS BLOB))";
}

}  // namespace

ReportUsage ReportStore::usage() {
  ReportUsage usage;
  database_.read([&](Connection& db) {
    auto sizes = db.prepare("SELECT COALESCE(SUM(" + reportBytesOf(db.dialect()) + "), 0) FROM reports");
    if (sizes.step()) usage.reportBytes = sizes.integer(0);
    if (db.dialect() == Dialect::Postgres) {
      // The server's own tables (indexes and TOAST included) in its schema, not the
      // whole database, which may hold other things beside them.
      auto total = db.prepare(
          "SELECT COALESCE(SUM(pg_total_relation_size(c.oid)), 0)::bigint FROM pg_class c "
          "JOIN pg_namespace n ON n.oid = c.relnamespace "
          "WHERE n.nspname = current_schema() AND c.relkind = 'r'");
      if (total.step()) usage.databaseBytes = total.integer(0);
      return;
    }
    std::int64_t pages = 0, freePages = 0, pageSize = 0;
    if (auto q = db.prepare("PRAGMA page_count"); q.step()) pages = q.integer(0);
    if (auto q = db.prepare("PRAGMA freelist_count"); q.step()) freePages = q.integer(0);
    if (auto q = db.prepare("PRAGMA page_size"); q.step()) pageSize = q.integer(0);
    usage.databaseBytes = (pages - freePages) * pageSize;
  });
  return usage;
}

std::int64_t ReportStore::dropOldest(std::int64_t bytes) {
  std::int64_t dropped = 0;
  database_.write([&](Connection& db) {
    std::int64_t lastId = 0;
    {
      auto oldest = db.prepare("SELECT id, " + reportBytesOf(db.dialect()) + " FROM reports ORDER BY id");
      while (dropped < bytes && oldest.step()) {
        lastId = oldest.integer(0);
        dropped += oldest.integer(1);
      }
    }
    if (lastId == 0) return;
    db.prepare("DELETE FROM comments WHERE report_id <= ?1").bind(1, lastId).run();
    db.prepare("DELETE FROM reports WHERE id <= ?1").bind(1, lastId).run();
  });
  return dropped;
}

}  // namespace qserver
