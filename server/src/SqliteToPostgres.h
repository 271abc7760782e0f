#pragma once
// Copies a server's SQLite file into an empty PostgreSQL database: every account with
// its saves and counter, every report, reply, comment and reminder, with their ids.

#include <cstdint>
#include <string>
#include <vector>

namespace qserver {

class Database;

struct CopiedTable {
  std::string table;
  std::int64_t rows = 0;
};

// Throws with a message when the target is not PostgreSQL or already holds data; the
// copy is one transaction, so a failure leaves the target as it was.
std::vector<CopiedTable> CopySqliteIntoPostgres(Database& source, Database& target);

}  // namespace qserver
