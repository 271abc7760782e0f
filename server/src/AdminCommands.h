#pragma once
// The operator's commands: they change the database and return an exit status.

#include <ostream>

#include "server/src/CommandLine.h"

namespace qserver {

int RunAdminCommand(const AdminCommand& command, const std::string& databasePath, std::ostream& out, std::ostream& err);

}  // namespace qserver
