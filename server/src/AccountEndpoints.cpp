#include "server/src/AccountEndpoints.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "server/src/AccountStore.h"
#include "server/src/AddressQuota.h"
#include "server/src/Authenticator.h"
#include "server/src/PasswordHasher.h"
#include "server/src/TextRules.h"

namespace qserver {

namespace {

const std::string kLogError = "logerror";
const std::string kUserExists = "userexists";

// The bytes an escape adds to each byte of a JSON string: a quote and a backslash get
// one in front, the control characters \b \t \n \f \r a letter, the other ones \u00XX.
constexpr std::array<unsigned char, 256> kEscapeBytes = [] {
  std::array<unsigned char, 256> extra{};
  for (int c = 0; c < 0x20; ++c) extra[c] = 5;
  for (int c : {'\b', '\t', '\n', '\f', '\r', '"', '\\'}) extra[c] = 1;
  return extra;
}();

// A JSON string as nlohmann-json writes it (UTF-8 kept, control characters escaped),
// written straight into `out`. Text that is not UTF-8 (an older, damaged row) is left
// to the library, which replaces what it cannot read.
void appendJsonString(std::string& out, std::string_view text) {
  if (!isValidUtf8(text)) {
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  std::size_t escapes = 0;
  for (const char byte : text) escapes += kEscapeBytes[static_cast<unsigned char>(byte)];
  const std::size_t start = out.size();
  out.resize(start + text.size() + escapes + 2);
  char* to = out.data() + start;
  *to++ = '"';
  if (escapes == 0) {
    to = std::copy(text.begin(), text.end(), to);
  } else {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char byte : text) {
      const auto c = static_cast<unsigned char>(byte);
      if (kEscapeBytes[c] == 0) {
        *to++ = byte;
        continue;
      }
      *to++ = '\\';
      switch (c) {
        case '\b':
          *to++ = 'b';
          break;
        case '\t':
          *to++ = 't';
          break;
        case '\n':
          *to++ = 'n';
          break;
        case '\f':
          *to++ = 'f';
          break;
        case '\r':
          *to++ = 'r';
          break;
        case '"':
        case '\\':
          *to++ = byte;
          break;
        default:
          *to++ = 'u';
          *to++ = '0';
          *to++ = '0';
          *to++ = kHex[c >> 4];
          *to++ = kHex[c & 0xf];
      }
    }
  }
  *to = '"';
}

// One `"name":` and its value, after a comma unless it is the first.
void appendName(std::string& out, std::string_view name) {
  out += out.size() > 1 ? ",\"" : "\"";
  out += name;
  out += "\":";
}

std::string resetAnswer(bool success) {
  nlohmann::ordered_json answer;
  answer["success"] = success;
  return answer.dump();
}

}  // namespace

AccountEndpoints::AccountEndpoints(AccountStore& accounts, Authenticator& auth, PasswordHasher& hasher,
                                   AddressQuota& registrations)
    : accounts_(accounts), auth_(auth), hasher_(hasher), registrations_(registrations) {}

AccountEndpoints::Checked AccountEndpoints::authenticate(const Call& call, std::string_view loginField,
                                                         std::string_view passwordField) {
  if (auto missing = missingField(call, {loginField, passwordField})) return {std::nullopt, *missing};
  const AuthResult result = auth_.check(*call.fields.get(loginField), *call.fields.get(passwordField), call.address);
  switch (result.status) {
    case AuthStatus::Accepted:
      return {result.accountId, {}};
    case AuthStatus::Busy:
      return {std::nullopt, tooManyLogins()};
    case AuthStatus::Overloaded:
      return {std::nullopt, tooMany("hash_queue")};
    case AuthStatus::Refused:
      break;
  }
  Reply refusal = Reply::text(kLogError);
  refusal.delay = result.delay;
  refusal.hold = result.hold;
  if (result.delay.count() > 0) refusal.throttledBy = "login_delay";
  return {std::nullopt, refusal};
}

std::optional<std::int64_t> AccountEndpoints::knownAccount(const Call& call) {
  const auto login = call.fields.get("log");
  const auto password = call.fields.get("pass");
  if (!login || !password) return std::nullopt;
  return auth_.known(*login, *password);
}

Reply AccountEndpoints::getInfo(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  return infoOf(*checked.account);
}

std::optional<Reply> AccountEndpoints::getInfoAtOnce(const Call& call) {
  auto account = knownAccount(call);
  if (!account) return std::nullopt;
  return infoOf(*account);
}

Reply AccountEndpoints::infoOf(std::int64_t account) {
  auto info = accounts_.info(account);
  if (!info) return Reply::text(kLogError);  // removed while we looked

  // Fields in the order the game lists them; the counter and the Telegram switch are
  // left out where the account has none yet. Written straight into the answer: this is
  // the most asked-for answer, and the saves are most of it.
  std::string answer;
  answer.reserve(160 + info->login.size() + info->telegramId.size() + info->yandexId.size() + info->address.size() +
                 info->s1.size() + info->s2.size() + info->s3.size());
  answer += '{';
  appendName(answer, "login");
  appendJsonString(answer, info->login);
  appendName(answer, "telegram_id");
  appendJsonString(answer, info->telegramId);
  appendName(answer, "yandex_id");
  appendJsonString(answer, info->yandexId);
  if (info->syncCount) {
    appendName(answer, "syncCount");
    answer += '"' + std::to_string(*info->syncCount) + '"';
  }
  appendName(answer, "address");
  appendJsonString(answer, info->address);
  appendName(answer, "skip_points");
  answer += std::to_string(info->skipPoints);
  appendName(answer, "rebirths");
  answer += std::to_string(info->rebirths);
  if (info->pushEnabled) {
    appendName(answer, "push_enabled");
    answer += *info->pushEnabled ? "true" : "false";
  }
  // Saves are checked to be UTF-8 when they arrive; an older, damaged row still makes
  // a readable answer.
  appendName(answer, "s1");
  appendJsonString(answer, info->s1);
  appendName(answer, "s2");
  appendJsonString(answer, info->s2);
  appendName(answer, "s3");
  appendJsonString(answer, info->s3);
  answer += '}';
  return Reply::json(std::move(answer));
}

std::optional<Reply> AccountEndpoints::refusedSaves(const Call& call) {
  if (auto missing = missingField(call, {"s1", "s2"})) return missing;
  const auto s3 = call.fields.get("s3");
  if (!isValidUtf8(*call.fields.get("s1")) || !isValidUtf8(*call.fields.get("s2")) || (s3 && !isValidUtf8(*s3))) {
    return Reply::text("the saves must be UTF-8 text", 400);
  }
  return std::nullopt;
}

Reply AccountEndpoints::upload(const Call& call) {
  if (auto stored = uploadAsKnown(call)) return *stored;
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto refused = refusedSaves(call)) return *refused;
  return Reply::text(std::to_string(accounts_.storeSaves(*checked.account, *call.fields.get("s1"),
                                                         *call.fields.get("s2"), call.fields.get("s3"), unixNow())));
}

bool AccountEndpoints::uploadAtOnce(const std::shared_ptr<const Call>& call, Answer answer) {
  auto account = knownAccount(*call);
  if (!account) return false;
  if (auto refused = refusedSaves(*call)) {
    answer([&] { return *refused; });
    return true;
  }
  // The saves are read where they lie in the request, which `call` keeps until the
  // answer is made.
  accounts_.storeSavesThen(*account, *call->fields.get("s1"), *call->fields.get("s2"), call->fields.get("s3"),
                           unixNow(),
                           [call, answer = std::move(answer)](std::int64_t counter, std::exception_ptr error) {
                             answer([&] {
                               if (error) std::rethrow_exception(error);
                               return Reply::text(std::to_string(counter));
                             });
                           });
  return true;
}

// On a shared database a pair verified before is checked by the upload's own write (the
// account still has this login and stored hash) instead of a read before it. None: the
// request goes the long way, which also answers every refusal.
std::optional<Reply> AccountEndpoints::uploadAsKnown(const Call& call) {
  const auto login = call.fields.get("log");
  const auto password = call.fields.get("pass");
  const auto s1 = call.fields.get("s1");
  const auto s2 = call.fields.get("s2");
  const auto s3 = call.fields.get("s3");
  if (!login || !password || !s1 || !s2) return std::nullopt;
  const auto known = auth_.remembered(*login, *password);
  if (!known) return std::nullopt;
  if (!isValidUtf8(*s1) || !isValidUtf8(*s2) || (s3 && !isValidUtf8(*s3))) return std::nullopt;
  const auto counter =
      accounts_.storeSavesIfCredentials(known->id, *login, known->passwordHash, *s1, *s2, s3, unixNow());
  if (!counter) return std::nullopt;
  return Reply::text(std::to_string(*counter));
}

Reply AccountEndpoints::registration(const Call& call) {
  if (auto missing = missingField(call, {"log", "pass"})) return *missing;
  const std::string login(*call.fields.get("log"));
  std::string password(*call.fields.get("pass"));
  if (password.empty()) password = PasswordHasher::generatePassword();
  if (!isAcceptableLogin(login) || !isAcceptablePassword(password)) return Reply::text(kLogError);
  if (!registrations_.take(call.address)) return tooMany("registration");
  std::string hash;
  try {
    hash = hasher_.hash(password);
  } catch (const HashPoolBusy&) {
    return tooMany("hash_queue");
  }
  auto id = accounts_.create(login, hash, unixNow());
  if (!id) return Reply::text(kUserExists);
  auth_.remember(login, password, *id, hash);
  return Reply::text(password);
}

Reply AccountEndpoints::changePassword(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto missing = missingField(call, {"npass"})) return *missing;
  std::string password(*call.fields.get("npass"));
  if (password.empty()) password = PasswordHasher::generatePassword();
  if (!isAcceptablePassword(password)) return Reply::text(kLogError);
  const std::string login(*call.fields.get("log"));
  std::string hash;
  try {
    hash = hasher_.hash(password);
  } catch (const HashPoolBusy&) {
    return tooMany("hash_queue");
  }
  accounts_.setPasswordHash(*checked.account, hash);
  auth_.forget(login);
  auth_.remember(login, password, *checked.account, hash);
  return Reply::text(password);
}

Reply AccountEndpoints::changeLogin(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto missing = missingField(call, {"nlog"})) return *missing;
  const std::string oldLogin(*call.fields.get("log"));
  const std::string newLogin(*call.fields.get("nlog"));
  if (!isAcceptableLogin(newLogin)) return Reply::text(kLogError);
  if (newLogin != oldLogin) {
    if (!accounts_.rename(*checked.account, newLogin)) return Reply::text(kUserExists);
    auth_.forget(oldLogin);
    auth_.remember(newLogin, *call.fields.get("pass"), *checked.account);
  }
  return Reply::text(newLogin);
}

Reply AccountEndpoints::counter(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  return counterOf(*checked.account);
}

std::optional<Reply> AccountEndpoints::counterAtOnce(const Call& call) {
  auto account = knownAccount(call);
  if (!account) return std::nullopt;
  return counterOf(*account);
}

Reply AccountEndpoints::counterOf(std::int64_t account) {
  auto info = accounts_.info(account);
  return Reply::text(info && info->syncCount ? std::to_string(*info->syncCount) : "0");
}

Reply AccountEndpoints::merge(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) return checked.refusal;
  auto other = authenticate(call, "mlog", "mpass");
  if (!other.account) return other.refusal;
  if (*other.account == *checked.account) return Reply::text(kLogError);
  return Reply::text(std::to_string(accounts_.mergeFrom(*checked.account, *other.account, unixNow())));
}

Reply AccountEndpoints::reset(const Call& call) {
  auto checked = authenticate(call);
  if (!checked.account) {
    // The game reads this answer only as a reset record.
    if (checked.refusal.status != 200) return checked.refusal;
    Reply refused = Reply::json(resetAnswer(false));
    refused.delay = checked.refusal.delay;
    refused.hold = checked.refusal.hold;
    refused.throttledBy = checked.refusal.throttledBy;
    return refused;
  }
  accounts_.resetSaves(*checked.account, unixNow());
  return Reply::json(resetAnswer(true));
}

}  // namespace qserver
