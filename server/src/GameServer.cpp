#include "server/src/GameServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <thread>
#include <unordered_map>

#include "server/src/AccountEndpoints.h"
#include "server/src/AccountStore.h"
#include "server/src/AddressQuota.h"
#include "server/src/Authenticator.h"
#include "server/src/CityDirectory.h"
#include "server/src/Connection.h"
#include "server/src/CredentialCache.h"
#include "server/src/Database.h"
#include "server/src/HttpServer.h"
#include "server/src/Metrics.h"
#include "server/src/PasswordHasher.h"
#include "server/src/ReminderQueue.h"
#include "server/src/ReminderSender.h"
#include "server/src/ReportEndpoints.h"
#include "server/src/ReportStore.h"
#include "server/src/SharedFailureCounts.h"
#include "server/src/SupportersList.h"
#include "server/src/TelegramBot.h"
#include "server/src/TelegramEndpoints.h"
#include "server/src/TranslationCatalog.h"
#include "server/src/WeatherEndpoints.h"
#include "server/src/WeatherModel.h"
#include "server/src/WorkerPool.h"

namespace qserver {

namespace {

using Handler = std::function<Reply(const Call&)>;
// An answer given at once when it needs nothing slow; none sends the request on to the
// route's handler.
using AtOnce = std::function<std::optional<Reply>(const Call&)>;

struct Route {
  std::string method;
  Handler handle;
  // Answered from memory in microseconds: right on the connection's thread, never
  // queued behind the database or the password hashing.
  bool quick = false;
  // Where reads never wait (SQLite), tried on the connection's thread first.
  AtOnce atOnce;
  // Where writes queue without a waiting thread (SQLite), tried on the connection's
  // thread first: true when it took the request and will answer it through the
  // function it is given, false to send the request on to the handler.
  std::function<bool(const std::shared_ptr<const Call>&, AccountEndpoints::Answer)> later;
  // A GET whose fields may come as a POST form instead: a bug report carries the whole save,
  // which can be longer than any address a server takes.
  bool formToo = false;
};

const std::string kMetricsPath = "/metrics";

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "bad request";
    case 404:
      return "unknown endpoint";
    case 405:
      return "method not allowed";
    case 413:
      return "the request body is too large";
    case 415:
      return "send the fields as a form (application/x-www-form-urlencoded)";
    case 429:
      return "too many requests; try again later";
    case 500:
      return "internal error";
    case 503:
      return "the server is busy; try again later";
    default:
      return status >= 500 ? "server error" : "refused";
  }
}

HttpAnswer AnswerOf(Reply reply) {
  HttpAnswer answer;
  answer.status = reply.status;
  answer.body = std::move(reply.body);
  answer.contentType = std::move(reply.contentType);
  if (reply.status == 429) answer.headers.emplace_back("Retry-After", "2");
  answer.delay = reply.delay;
  answer.hold = std::move(reply.hold);
  return answer;
}

HttpAnswer Plain(int status) {
  HttpAnswer answer;
  answer.status = status;
  answer.body = StatusText(status);
  return answer;
}

bool IsFormBody(const HttpRequest& request) {
  if (!request.contentType) return true;
  std::string type = request.contentType->substr(0, request.contentType->find(';'));
  type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type == "application/x-www-form-urlencoded";
}

std::unique_ptr<Database> OpenDatabase(const std::string& location, unsigned postgresConnections) {
  try {
    return Database::Open(location, postgresConnections);
  } catch (const std::exception& error) {
    throw StartError("cannot open the database " + Database::Shown(location) + ": " + error.what());
  }
}

// The bot token: from its file when one is given. It is never written anywhere.
std::string BotToken(const ServerConfig& config) {
  std::string token = config.telegramToken;
  if (!config.telegramTokenFile.empty()) {
    std::ifstream in(config.telegramTokenFile);
    if (!in) throw StartError("cannot read the Telegram bot token file " + config.telegramTokenFile);
    std::getline(in, token);
  }
  while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back()))) token.pop_back();
  while (!token.empty() && std::isspace(static_cast<unsigned char>(token.front()))) token.erase(token.begin());
  if (!config.telegramTokenFile.empty() && token.empty()) {
    throw StartError("the Telegram bot token file " + config.telegramTokenFile + " is empty");
  }
  return token;
}

template <class Load>
auto LoadOrFail(Load load) {
  try {
    return load();
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }
}

unsigned HashThreadsFor(unsigned wanted) {
  return wanted > 0 ? wanted : std::max(1u, std::thread::hardware_concurrency() / 2);
}

}  // namespace

struct GameServer::Parts : HttpHandler {
  explicit Parts(ServerConfig c)
      : config(std::move(c)),
        log(config.logSink),
        database(OpenDatabase(config.databasePath, config.postgresConnections)),
        accounts(*database),
        reports(*database),
        hasher(config.fastHashForTests ? PasswordHasher::Strength::FastForTests : PasswordHasher::Strength::Interactive,
               HashThreadsFor(config.hashThreads), config.maxQueuedHashes),
        throttle(config.throttle),
        sharedFailures(*database),
        auth(accounts, hasher, cache, throttle, database->Shared()),
        registrations(config.registrationsPerHour, std::chrono::hours(1)),
        reportQuota(config.reportsPerHour, std::chrono::hours(1)),
        translations(TranslationCatalog::Load(config.cityTranslationsFile)),
        cities(translations),
        weatherModel(LoadOrFail([&] {
          return WeatherModel::Load(config.weathersFile.empty() ? DefaultWeathersFile() : config.weathersFile);
        })),
        supporters(LoadOrFail([&] { return SupportersList::Load(config.supportersFile); })),
        accountEndpoints(accounts, auth, hasher, registrations),
        telegramEndpoints(accounts, auth),
        reportEndpoints(reports, reportQuota, config.reportRoom) {
    // On a shared database a guess made against one server slows the guesser on all.
    if (database->Shared()) throttle.ShareFailuresThrough(&sharedFailures);
    MakeReminderSender();
    auto home = cities.Find(config.defaultCity);
    if (!home) throw StartError("the default city \"" + config.defaultCity + "\" is not in the city list");
    weatherEndpoints = std::make_unique<WeatherEndpoints>(cities, weatherModel, *home);
    AddRoutes();
    try {
      http = std::make_unique<HttpServer>(*this, config.limits, config.trustedProxies, config.certFile, config.keyFile);
    } catch (const std::exception& error) {
      throw StartError(error.what());
    }
    secure = !config.certFile.empty();
  }

  void MakeReminderSender() {
    const std::string token = BotToken(config);
    if (token.empty()) return;
    try {
      bot = std::make_unique<TelegramBot>(config.telegramApiUrl, token);
    } catch (const std::invalid_argument& error) {
      throw StartError(error.what());
    }
    reminderQueue = std::make_unique<ReminderQueue>(*database);
    reminderSender = std::make_unique<ReminderSender>(*reminderQueue, *bot, log, config.reminders);
  }

  void AddRoutes() {
    auto post = [&](const char* path, Handler handler) { routes[path] = Route{"POST", std::move(handler)}; };
    auto get = [&](const char* path, Handler handler, bool quick = false) {
      routes[path] = Route{"GET", std::move(handler), quick};
    };
    auto& a = accountEndpoints;
    post("/sync/getInfo.php", [&a](const Call& c) { return a.GetInfo(c); });
    post("/sync/getNum.php", [&a](const Call& c) { return a.Counter(c); });
    if (database->ReadsNeverWait()) {
      // A player the server knows asks for their account: answered without leaving the
      // connection's thread. Hashing and writes still go to the workers.
      routes["/sync/getInfo.php"].atOnce = [&a](const Call& c) { return a.GetInfoAtOnce(c); };
      routes["/sync/getNum.php"].atOnce = [&a](const Call& c) { return a.CounterAtOnce(c); };
    }
    post("/sync/set.php", [&a](const Call& c) { return a.Upload(c); });
    if (database->WritesQueue()) {
      // An upload of a known player waits for its commit on no thread at all: the
      // database's writer hands the answer back to the connection.
      routes["/sync/set.php"].later = [&a](const std::shared_ptr<const Call>& c, AccountEndpoints::Answer answer) {
        return a.UploadAtOnce(c, std::move(answer));
      };
    }
    post("/sync/reg.php", [&a](const Call& c) { return a.Registration(c); });
    post("/sync/chpass.php", [&a](const Call& c) { return a.ChangePassword(c); });
    post("/sync/chlog.php", [&a](const Call& c) { return a.ChangeLogin(c); });
    post("/sync/merge.php", [&a](const Call& c) { return a.Merge(c); });
    post("/sync/reset.php", [&a](const Call& c) { return a.Reset(c); });
    auto& w = *weatherEndpoints;
    get(
        "/weather/city.php", [&w](const Call& c) { return w.CityName(c); }, true);
    get(
        "/weather/cityWithCoords.php", [&w](const Call& c) { return w.CityWithCoords(c); }, true);
    get(
        "/weather/getCoordsFromCity.php", [&w](const Call& c) { return w.CoordsFromCity(c); }, true);
    get(
        "/weather/weather.php", [&w](const Call& c) { return w.Weather(c); }, true);
    auto& t = telegramEndpoints;
    post("/telegram/newAddPushes.php", [&t](const Call& c) { return t.AddPushes(c); });
    post("/telegram/enablePush.php", [&t](const Call& c) { return t.EnablePush(c); });
    auto& r = reportEndpoints;
    get("/report/reg.php", [&r](const Call& c) { return r.Report(c); });
    get("/report/addComments.php", [&r](const Call& c) { return r.AddComment(c); });
    routes["/report/reg.php"].formToo = routes["/report/addComments.php"].formToo = true;
    auto& s = supporters;
    get(
        "/boostySubscribers.php", [&s](const Call&) { return Reply::Json(s.Answer()); }, true);
    get(
        kMetricsPath.c_str(), [this](const Call&) { return MetricsPage(); }, true);
  }

  const Route* RouteOf(const HttpRequest& request) const {
    if (request.path == kMetricsPath && !MetricsAllowed(request)) return nullptr;
    auto found = routes.find(request.path);
    return found == routes.end() ? nullptr : &found->second;
  }

  // A request that a proxy passed on, naming a client, is not the operator's own on
  // this machine, even when the proxy is.
  bool MetricsAllowed(const HttpRequest& request) const {
    return config.metricsFromAnywhere || (IsLoopbackHost(request.address) && !request.unbelievedForward);
  }

  // Unknown path, wrong method, a body that is not a form: the refusal, if any.
  std::optional<HttpAnswer> Refusal(const HttpRequest& request, const Route* found) const {
    if (!found) return Plain(404);
    const bool asForm = found->formToo && request.method == "POST";
    if (found->method != request.method && !asForm && !(request.method == "HEAD" && found->method == "GET")) {
      HttpAnswer answer = Plain(405);
      answer.headers.emplace_back("Allow", found->formToo ? "GET, POST" : found->method);
      return answer;
    }
    if (request.method == "POST" && !IsFormBody(request)) return Plain(415);
    return std::nullopt;
  }

  std::optional<HttpAnswer> Screen(const HttpRequest& request) override {
    // Without a body the request is read whole already, and the connection can stay.
    if (!request.hasBody) return std::nullopt;
    return Refusal(request, RouteOf(request));
  }

  void Handle(HttpRequest request, Respond respond) override {
    const Route* found = RouteOf(request);
    if (auto refused = Refusal(request, found)) return respond(std::move(*refused));
    auto call = std::make_shared<Call>(
        Call{request.path,
             FormFields::Parse(request.method == "POST" ? std::string_view(request.body) : QueryOf(request.target)),
             std::move(request.address)});
    if (found->quick) return respond(Run(found->handle, *call));
    if (found->atOnce) {
      if (auto answer = RunAtOnce(found->atOnce, *call)) return respond(std::move(*answer));
    }
    if (found->later && RunLater(*found, call, respond)) return;
    if (!workers->Submit([this, found, call, respond] { respond(Run(found->handle, *call)); })) {
      metrics.Throttled("request_queue");
      respond(Plain(503));
    }
  }

  std::optional<HttpAnswer> RunAtOnce(const AtOnce& atOnce, const Call& call) {
    std::optional<Reply> reply;
    try {
      reply = atOnce(call);
    } catch (...) {
      return std::nullopt;  // the long way answers it, or its error
    }
    if (!reply) return std::nullopt;
    return AnswerOf(std::move(*reply));
  }

  // True when `later` took the request: it is then answered once, through `respond`.
  bool RunLater(const Route& route, const std::shared_ptr<Call>& call, const Respond& respond) {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    ++laterOpen;
    bool taken = false;
    try {
      taken = route.later(call, [this, call, respond, answered](const std::function<Reply()>& reply) {
        answered->store(true);
        HttpAnswer answer = Run([&](const Call&) { return reply(); }, *call);
        // The request (tens of kilobytes of save) is let go on the connection's thread
        // once the answer is out, not on the database's writer.
        if (!answer.hold) answer.hold = call;
        respond(std::move(answer));
        LaterAnswered();
      });
    } catch (...) {
      // Not taken unless it was answered already; the long way answers it, or its error.
      taken = answered->load();
    }
    if (!taken) LaterAnswered();
    return taken;
  }

  void LaterAnswered() {
    if (--laterOpen == 0) laterOpen.notify_all();
  }

  // Before the connections go: every request taken by a `later` has had its answer.
  void WaitForLaterAnswers() {
    for (std::size_t open = laterOpen.load(); open != 0; open = laterOpen.load()) laterOpen.wait(open);
  }

  HttpAnswer Run(const Handler& handle, const Call& call) {
    try {
      Reply reply = handle(call);
      if (!reply.throttledBy.empty()) metrics.Throttled(reply.throttledBy);
      return AnswerOf(std::move(reply));
    } catch (const HashPoolBusy&) {
      metrics.Throttled("hash_queue");
      return AnswerOf(TooMany("hash_queue"));
    } catch (const DatabaseError& error) {
      // Only our own storage errors are spelled out: they never hold request values.
      log.Note("error answering " + RequestLog::Printable(call.path) + ": " + error.what());
    } catch (...) {
      log.Note("error answering " + RequestLog::Printable(call.path) + ": unexpected error");
    }
    return Plain(500);
  }

  Reply MetricsPage() {
    MetricGauges gauges;
    gauges.openConnections = http->OpenConnections();
    gauges.hashQueued = hasher.Queued();
    gauges.hashBusy = hasher.Busy();
    gauges.hashThreads = HashThreadsFor(config.hashThreads);
    gauges.requestQueued = workers->Queued();
    return Reply{200, metrics.Render(gauges), "text/plain; version=0.0.4; charset=utf-8"};
  }

  void Logged(const std::string& address, const std::string& method, const std::string& path, int status,
              std::size_t bytes, std::chrono::microseconds took) override {
    static const std::string kOther = "other";
    static const std::string kMalformed = "malformed";
    const std::string* endpoint = &kOther;
    if (auto found = routes.find(path); found != routes.end())
      endpoint = &found->first;
    else if (!path.empty() && path.front() == '(')
      endpoint = &kMalformed;
    metrics.Request(*endpoint, status, took);
    if (!config.quiet) log.Request(address, method, path, status, bytes, took);
  }

  void RefusedConnection() override { metrics.Throttled("connections"); }

  ServerConfig config;
  RequestLog log;
  Metrics metrics;
  std::unique_ptr<Database> database;
  AccountStore accounts;
  ReportStore reports;
  PasswordHasher hasher;
  CredentialCache cache;
  LoginThrottle throttle;
  DatabaseFailureCounts sharedFailures;
  std::unique_ptr<TelegramBot> bot;  // none without a token
  std::unique_ptr<ReminderQueue> reminderQueue;
  std::unique_ptr<ReminderSender> reminderSender;
  Authenticator auth;
  AddressQuota registrations;
  AddressQuota reportQuota;
  TranslationCatalog translations;
  CityDirectory cities;
  WeatherModel weatherModel;
  SupportersList supporters;
  AccountEndpoints accountEndpoints;
  TelegramEndpoints telegramEndpoints;
  ReportEndpoints reportEndpoints;
  std::unique_ptr<WeatherEndpoints> weatherEndpoints;
  std::unordered_map<std::string, Route> routes;
  // The connections go before the workers that answer for them are ended, and the
  // workers before everything they use.
  std::unique_ptr<HttpServer> http;
  std::unique_ptr<WorkerPool> workers;
  std::atomic<std::size_t> laterOpen{0};  // requests taken by a `later`, not yet answered
  bool secure = false;
  bool started = false;
  int boundPort = -1;
};

namespace {

// What can be told from the settings alone, before anything is opened or loaded.
ServerConfig Checked(ServerConfig config) {
  const bool tls = !config.certFile.empty() || !config.keyFile.empty();
  if (tls && (config.certFile.empty() || config.keyFile.empty())) throw StartError("HTTPS needs both --cert and --key");
  if (!tls && !IsLoopbackHost(config.host)) {
    throw StartError("plain http is only served on loopback addresses; give --cert and --key to listen on " +
                     config.host);
  }
  if (config.databasePath.empty()) throw StartError("no database file given");
  return config;
}

}  // namespace

GameServer::GameServer(ServerConfig config) : parts_(std::make_unique<Parts>(Checked(std::move(config)))) {}

GameServer::~GameServer() {
  Stop();
  // Workers still holding a request answer into connections that are gone; end them
  // before the connections' machinery goes.
  parts_->workers.reset();
  parts_->WaitForLaterAnswers();
  parts_->http.reset();
}

void GameServer::Start() {
  auto& p = *parts_;
  if (p.started) return;
  try {
    p.boundPort = p.http->Bind(p.config.host, p.config.port);
  } catch (const std::exception& error) {
    throw StartError(error.what());
  }
  p.workers = std::make_unique<WorkerPool>(std::max(1u, p.config.threads), p.config.maxQueuedRequests);
  p.http->Start();
  p.started = true;
  p.log.Note(std::string("quillow-server ") + (p.secure ? "https" : "http") + "://" + p.config.host + ":" +
             std::to_string(p.boundPort) + "/ database " + Database::Shown(p.config.databasePath) + ", " +
             std::to_string(p.cities.Size()) + " cities, default city " + p.config.defaultCity);
  if (p.reminderSender) {
    p.log.Note("Telegram reminders are sent through " + p.bot->ApiBase());
    p.reminderSender->Start();
  } else {
    p.log.Note("no Telegram bot token (--telegram-token-file or QUILLOW_TELEGRAM_TOKEN): reminders are kept, not sent");
  }
}

void GameServer::Stop() {
  auto& p = *parts_;
  if (!p.started) return;
  p.started = false;
  // The requests in progress are answered first; the reminder being sent then finishes.
  p.http->Stop();
  if (p.reminderSender) p.reminderSender->Stop();
  p.log.Note("quillow-server stopped");
}

int GameServer::Port() const { return parts_->boundPort; }

bool GameServer::Secure() const { return parts_->secure; }

}  // namespace qserver
