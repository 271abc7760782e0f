/*
 * Runs one operator command against the database and turns its outcome into an exit status: 0 when
 * done, 1 when not. Copying from SQLite is dealt with first because it opens two databases; the
 * other commands share one database and the stores built on it. The caller must supply as many
 * arguments as the command's kind reads. A std::exception from any step ends here as a message and
 * status 1.
 */
#include "server/src/AdminCommands.h"

#include <charconv>
#include <filesystem>

#include "server/src/AccountStore.h"
#include "server/src/Database.h"
#include "server/src/ReportStore.h"
#include "server/src/SqliteToPostgres.h"

namespace qserver {

namespace {

// The whole text must be one positive number that fits 64 bits: "12" gives 12, while "12x", " 12",
// "0" and an empty text give none.
std::optional<std::int64_t> ReportId(const std::string& text) {
  std::int64_t id = 0;
  auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
  if (parsed.ec != std::errc{} || parsed.ptr != text.data() + text.size() || id <= 0) return std::nullopt;
  return id;
}

}  // namespace

int RunAdminCommand(const AdminCommand& command, const std::string& databasePath, std::ostream& out,
                    std::ostream& err) {
  try {
    if (command.kind == AdminCommand::Kind::MigrateFrom) {
      const std::string& file = command.arguments[0];
      // These checks come before either database is opened, so swapped or missing paths are
      // refused early.
      if (Database::IsPostgresUrl(file)) {
        err << "--migrate-from takes the SQLite file to copy\n";
        return 1;
      }
      if (!Database::IsPostgresUrl(databasePath)) {
        err << "--migrate-from needs --db postgresql://... to copy into\n";
        return 1;
      }
      if (!std::filesystem::exists(file)) {
        err << "no SQLite file " << file << "\n";
        return 1;
      }
      auto source = Database::Open(file);
      auto target = Database::Open(databasePath);
      for (const auto& table : CopySqliteIntoPostgres(*source, *target)) {
        out << "copied " << table.rows << " rows of " << table.table << "\n";
      }
      out << "copied " << file << " into " << Database::Shown(databasePath) << "\n";
      return 0;
    }
    auto database = Database::Open(databasePath);
    AccountStore accounts(*database);
    ReportStore reports(*database);
    const auto& args = command.arguments;
    switch (command.kind) {
      case AdminCommand::Kind::LinkTelegram:
        // The empty chat id is tested first and so never reaches the store, where "" means that no
        // chat is linked.
        if (args[1].empty() || !accounts.LinkTelegram(args[0], args[1])) {
          err << "no account \"" << args[0] << "\" (or an empty chat id)\n";
          return 1;
        }
        out << "linked Telegram chat " << args[1] << " to " << args[0] << "\n";
        return 0;
      case AdminCommand::Kind::UnlinkTelegram:
        if (!accounts.UnlinkTelegram(args[0])) {
          err << "no account \"" << args[0] << "\"\n";
          return 1;
        }
        out << "unlinked the Telegram chat of " << args[0] << "\n";
        return 0;
      case AdminCommand::Kind::AnswerReport:
      case AdminCommand::Kind::IgnoreReport: {
        auto id = ReportId(args[0]);
        const bool ignore = command.kind == AdminCommand::Kind::IgnoreReport;
        // Text that is no valid id skips the store and gets the same message as an unknown report.
        // Each command passes only its own value and nullopt for the other, and args[1] is read
        // only for an answer.
        bool found = id && (ignore ? reports.SetReply(*id, true, std::nullopt)
                                   : reports.SetReply(*id, std::nullopt, std::string_view(args[1])));
        if (!found) {
          err << "no report " << args[0] << "\n";
          return 1;
        }
        out << (ignore ? "the game will ignore the errors of report " : "answered the errors of report ") << args[0]
            << "\n";
        return 0;
      }
      case AdminCommand::Kind::MigrateFrom:
        break;  // answered above
    }
  } catch (const std::exception& error) {
    err << "quillow-server: " << error.what() << "\n";
    return 1;
  }
  // Only a kind for which no case returned gets here, and it counts as a failure.
  return 1;
}

}  // namespace qserver
