#pragma once
// The server's tables and the steps that bring an older database file up to date.
// The version lives in the table schema_version; each step runs in its own transaction.

#include <stdexcept>

namespace qserver {

class Connection;

inline constexpr int kSchemaVersion = 4;

class SchemaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The version the file is at; 0 for a new, empty file.
int SchemaVersion(Connection& connection);

// Applies the missing steps up to `target`. A file written by a newer server is refused
// untouched rather than guessed at.
void MigrateSchema(Connection& connection, int target = kSchemaVersion);

}  // namespace qserver
