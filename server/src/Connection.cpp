#include "server/src/Connection.h"

namespace qserver {

Transaction::Transaction(Connection& connection, bool immediate) : connection_(connection) {
  const bool lockNow = immediate && connection_.dialect() == Dialect::Sqlite;
  connection_.prepare(lockNow ? "BEGIN IMMEDIATE" : "BEGIN").run();
}

Transaction::~Transaction() {
  if (open_) {
    try {
      connection_.prepare("ROLLBACK").run();
    } catch (...) {
      // A failed rollback leaves the database to roll back when the connection closes.
    }
  }
}

void Transaction::commit() {
  connection_.prepare("COMMIT").run();
  open_ = false;
}

}  // namespace qserver
