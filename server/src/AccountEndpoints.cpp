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
void AppendJsonString(std::string& out, std::string_view text) {
  if (!IsValidUtf8(text)) {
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
void AppendName(std::string& out, std::string_view name) {
  out += out.size() > 1 ? ",\"" : "\"";
  out += name;
  out += "\":";
}

// One `"name":"text"`, the text escaped.
void AppendTextField(std::string& out, std::string_view name, std::string_view text) {
  AppendName(out, name);
  AppendJsonString(out, text);
}

std::string ResetAnswer(bool success) {
  nlohmann::ordered_json answer;
  answer["success"] = success;
  return answer.dump();
}

}  // namespace

AccountEndpoints::AccountEndpoints(AccountStore& accounts, Authenticator& auth, PasswordHasher& hasher,
                                   AddressQuota& registrations)
    : accounts_(accounts), auth_(auth), hasher_(hasher), registrations_(registrations) {}

AccountEndpoints::Checked AccountEndpoints::Authenticate(const Call& call, std::string_view loginField,
                                                         std::string_view passwordField) {
  if (auto missing = MissingField(call, {loginField, passwordField})) return {std::nullopt, *missing};
  const AuthResult result = auth_.Check(*call.fields.Get(loginField), *call.fields.Get(passwordField), call.address);
  switch (result.status) {
    case AuthStatus::Accepted:
      return {result.accountId, {}};
    case AuthStatus::Busy:
      return {std::nullopt, TooManyLogins()};
    case AuthStatus::Overloaded:
      return {std::nullopt, TooMany("hash_queue")};
    case AuthStatus::Refused:
      break;
  }
  Reply refusal = Reply::Text(kLogError);
  refusal.delay = result.delay;
  refusal.hold = result.hold;
  if (result.delay.count() > 0) refusal.throttledBy = "login_delay";
  return {std::nullopt, refusal};
}

std::optional<std::int64_t> AccountEndpoints::KnownAccount(const Call& call) {
  const auto login = call.fields.Get("log");
  const auto password = call.fields.Get("pass");
  if (!login || !password) return std::nullopt;
  return auth_.Known(*login, *password);
}

Reply AccountEndpoints::GetInfo(const Call& call) {
  if (auto info = InfoAsKnown(call)) return InfoAnswer(*info);
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  return InfoOf(*checked.account);
}

std::optional<Reply> AccountEndpoints::GetInfoAtOnce(const Call& call) {
  auto account = KnownAccount(call);
  if (!account) return std::nullopt;
  return InfoOf(*account);
}

// On a shared database a pair verified before is checked by the read itself (the account
// still has this login and stored hash) instead of a read before it. None: the request
// goes the long way, which also answers every refusal.
std::optional<AccountInfo> AccountEndpoints::InfoAsKnown(const Call& call) {
  const auto known = RememberedPair(call);
  if (!known) return std::nullopt;
  return accounts_.InfoIfCredentials(known->id, *call.fields.Get("log"), known->passwordHash);
}

// The account and stored hash a shared database's pair in "log" and "pass" was verified
// against before, if it was.
std::optional<AccountCredentials> AccountEndpoints::RememberedPair(const Call& call) {
  const auto login = call.fields.Get("log");
  const auto password = call.fields.Get("pass");
  if (!login || !password) return std::nullopt;
  return auth_.Remembered(*login, *password);
}

Reply AccountEndpoints::InfoOf(std::int64_t account) {
  auto info = accounts_.Info(account);
  if (!info) return Reply::Text(kLogError);  // removed while we looked
  return InfoAnswer(*info);
}

Reply AccountEndpoints::InfoAnswer(const AccountInfo& info) {
  // Fields in the order the game lists them; the counter and the Telegram switch are
  // left out where the account has none yet. Written straight into the answer: this is
  // the most asked-for answer, and the saves are most of it.
  std::string answer;
  answer.reserve(160 + info.login.size() + info.telegramId.size() + info.yandexId.size() + info.address.size() +
                 info.s1.size() + info.s2.size() + info.s3.size());
  answer += '{';
  AppendTextField(answer, "login", info.login);
  AppendTextField(answer, "telegram_id", info.telegramId);
  AppendTextField(answer, "yandex_id", info.yandexId);
  if (info.syncCount) {
    AppendName(answer, "syncCount");
    answer += '"' + std::to_string(*info.syncCount) + '"';
  }
  AppendTextField(answer, "address", info.address);
  AppendName(answer, "skip_points");
  answer += std::to_string(info.skipPoints);
  AppendName(answer, "rebirths");
  answer += std::to_string(info.rebirths);
  if (info.pushEnabled) {
    AppendName(answer, "push_enabled");
    answer += *info.pushEnabled ? "true" : "false";
  }
  // Saves are checked to be UTF-8 when they arrive; an older, damaged row still makes
  // a readable answer.
  AppendTextField(answer, "s1", info.s1);
  AppendTextField(answer, "s2", info.s2);
  AppendTextField(answer, "s3", info.s3);
  answer += '}';
  return Reply::Json(std::move(answer));
}

std::optional<Reply> AccountEndpoints::RefusedSaves(const Call& call) {
  if (auto missing = MissingField(call, {"s1", "s2"})) return missing;
  const auto s3 = call.fields.Get("s3");
  if (!IsValidUtf8(*call.fields.Get("s1")) || !IsValidUtf8(*call.fields.Get("s2")) || (s3 && !IsValidUtf8(*s3))) {
    return Reply::Text("the saves must be UTF-8 text", 400);
  }
  return std::nullopt;
}

Reply AccountEndpoints::Upload(const Call& call) {
  if (auto stored = UploadAsKnown(call)) return *stored;
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto refused = RefusedSaves(call)) return *refused;
  return Reply::Text(std::to_string(accounts_.StoreSaves(*checked.account, *call.fields.Get("s1"),
                                                         *call.fields.Get("s2"), call.fields.Get("s3"), UnixNow())));
}

bool AccountEndpoints::UploadAtOnce(const std::shared_ptr<const Call>& call, Answer answer) {
  auto account = KnownAccount(*call);
  if (!account) return false;
  if (auto refused = RefusedSaves(*call)) {
    answer([&] { return *refused; });
    return true;
  }
  // The saves are read where they lie in the request, which `call` keeps until the
  // answer is made.
  accounts_.StoreSavesThen(*account, *call->fields.Get("s1"), *call->fields.Get("s2"), call->fields.Get("s3"),
                           UnixNow(),
                           [call, answer = std::move(answer)](std::int64_t counter, std::exception_ptr error) {
                             answer([&] {
                               if (error) std::rethrow_exception(error);
                               return Reply::Text(std::to_string(counter));
                             });
                           });
  return true;
}

// On a shared database a pair verified before is checked by the upload's own write (the
// account still has this login and stored hash) instead of a read before it. None: the
// request goes the long way, which also answers every refusal.
std::optional<Reply> AccountEndpoints::UploadAsKnown(const Call& call) {
  const auto s1 = call.fields.Get("s1");
  const auto s2 = call.fields.Get("s2");
  const auto s3 = call.fields.Get("s3");
  if (!s1 || !s2) return std::nullopt;
  const auto known = RememberedPair(call);
  if (!known) return std::nullopt;
  if (!IsValidUtf8(*s1) || !IsValidUtf8(*s2) || (s3 && !IsValidUtf8(*s3))) return std::nullopt;
  const auto counter = accounts_.StoreSavesIfCredentials(known->id, *call.fields.Get("log"), known->passwordHash, *s1,
                                                         *s2, s3, UnixNow());
  if (!counter) return std::nullopt;
  return Reply::Text(std::to_string(*counter));
}

Reply AccountEndpoints::Registration(const Call& call) {
  if (auto missing = MissingField(call, {"log", "pass"})) return *missing;
  const std::string login(*call.fields.Get("log"));
  std::string password(*call.fields.Get("pass"));
  if (password.empty()) password = PasswordHasher::GeneratePassword();
  if (!IsAcceptableLogin(login) || !IsAcceptablePassword(password)) return Reply::Text(kLogError);
  if (!registrations_.Take(call.address)) return TooMany("registration");
  std::string hash;
  try {
    hash = hasher_.Hash(password);
  } catch (const HashPoolBusy&) {
    return TooMany("hash_queue");
  }
  auto id = accounts_.Create(login, hash, UnixNow());
  if (!id) return Reply::Text(kUserExists);
  auth_.Remember(login, password, *id, hash);
  return Reply::Text(password);
}

Reply AccountEndpoints::ChangePassword(const Call& call) {
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto missing = MissingField(call, {"npass"})) return *missing;
  std::string password(*call.fields.Get("npass"));
  if (password.empty()) password = PasswordHasher::GeneratePassword();
  if (!IsAcceptablePassword(password)) return Reply::Text(kLogError);
  const std::string login(*call.fields.Get("log"));
  std::string hash;
  try {
    hash = hasher_.Hash(password);
  } catch (const HashPoolBusy&) {
    return TooMany("hash_queue");
  }
  accounts_.SetPasswordHash(*checked.account, hash);
  auth_.Forget(login);
  auth_.Remember(login, password, *checked.account, hash);
  return Reply::Text(password);
}

Reply AccountEndpoints::ChangeLogin(const Call& call) {
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  if (auto missing = MissingField(call, {"nlog"})) return *missing;
  const std::string oldLogin(*call.fields.Get("log"));
  const std::string newLogin(*call.fields.Get("nlog"));
  if (!IsAcceptableLogin(newLogin)) return Reply::Text(kLogError);
  if (newLogin != oldLogin) {
    if (!accounts_.Rename(*checked.account, newLogin)) return Reply::Text(kUserExists);
    auth_.Forget(oldLogin);
    auth_.Remember(newLogin, *call.fields.Get("pass"), *checked.account);
  }
  return Reply::Text(newLogin);
}

Reply AccountEndpoints::Counter(const Call& call) {
  if (auto info = InfoAsKnown(call)) return CounterAnswer(*info);
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  return CounterOf(*checked.account);
}

std::optional<Reply> AccountEndpoints::CounterAtOnce(const Call& call) {
  auto account = KnownAccount(call);
  if (!account) return std::nullopt;
  return CounterOf(*account);
}

Reply AccountEndpoints::CounterOf(std::int64_t account) {
  auto info = accounts_.Info(account);
  return info ? CounterAnswer(*info) : Reply::Text("0");
}

Reply AccountEndpoints::CounterAnswer(const AccountInfo& info) {
  return Reply::Text(info.syncCount ? std::to_string(*info.syncCount) : "0");
}

Reply AccountEndpoints::Merge(const Call& call) {
  auto checked = Authenticate(call);
  if (!checked.account) return checked.refusal;
  auto other = Authenticate(call, "mlog", "mpass");
  if (!other.account) return other.refusal;
  if (*other.account == *checked.account) return Reply::Text(kLogError);
  return Reply::Text(std::to_string(accounts_.MergeFrom(*checked.account, *other.account, UnixNow())));
}

Reply AccountEndpoints::Reset(const Call& call) {
  auto checked = Authenticate(call);
  if (!checked.account) {
    // The game reads this answer only as a reset record.
    if (checked.refusal.status != 200) return checked.refusal;
    Reply refused = Reply::Json(ResetAnswer(false));
    refused.delay = checked.refusal.delay;
    refused.hold = checked.refusal.hold;
    refused.throttledBy = checked.refusal.throttledBy;
    return refused;
  }
  accounts_.ResetSaves(*checked.account, UnixNow());
  return Reply::Json(ResetAnswer(true));
}

}  // namespace qserver
