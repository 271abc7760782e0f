#pragma once
// The Telegram reminder endpoints. A chat identifier alone would let anyone who knows it
// change another player's reminders, so both also carry "log" and "pass" and are accepted
// only from the account the chat is linked to.

#include "server/src/Call.h"

namespace qserver {

class AccountStore;
class Authenticator;

class TelegramEndpoints {
 public:
  TelegramEndpoints(AccountStore& accounts, Authenticator& auth);

  Reply AddPushes(const Call& call);   // "telegram/newAddPushes.php": replaces the reminder list
  Reply EnablePush(const Call& call);  // "telegram/enablePush.php": switches sending on or off

 private:
  // The account when the credentials are right and the chat is its own; else the refusal.
  std::optional<std::int64_t> Owner(const Call& call, Reply& refusal);

  AccountStore& accounts_;
  Authenticator& auth_;
};

}  // namespace qserver
