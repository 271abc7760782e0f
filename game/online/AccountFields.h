#pragma once
#include <string>

namespace quillow {

// What the account dialogs type into, lent by the account's sync to the menu manager (its
// `accountFields`): the sync service's temporary login and password, the sync manager's
// `tempData` (a new password or login), and what the service can do. A missing string is
// drawn as an empty field and keeps nothing.
struct AccountFields {
  std::string* login = nullptr;
  std::string* password = nullptr;
  std::string* tempData = nullptr;
  bool usesPasswords = false;
  bool canChangeUserName = false;
  bool supportsMerging = false;
};

}  // namespace quillow
