#include "server/src/Connection.h"

namespace qserver {

Transaction::Transaction(Connection& connection, bool immediate) : connection_(connection) {
  const bool lockNow = immediate && connection_.GetDialect() == Dialect::Sqlite;
  connection_.Prepare(lockNow ? "BEGIN IMMEDIATE" : "BEGIN").Run();
}

Transaction::~Transaction() {
  if (open_) {
    try {
      connection_.Prepare("ROLLBACK").Run();
    } catch (...) {
      // A failed rollback leaves the database to roll back when the connection closes.
    }
  }
}

void Transaction::Commit() {
  connection_.Prepare("COMMIT").Run();
  open_ = false;
}

}  // namespace qserver
