#include "GameServer.h"

#include "AccountEndpoints.h"
#include "AccountStore.h"
#include "Authenticator.h"
#include "CityDirectory.h"
#include "CredentialCache.h"
#include "Database.h"
#include "HttpListener.h"
#include "PasswordHasher.h"
#include "ReportEndpoints.h"
#include "ReminderQueue.h"
#include "ReminderSender.h"
#include "ReportStore.h"
#include "SharedFailureCounts.h"
#include "Connection.h"
#include "SupportersList.h"
#include "TelegramBot.h"
#include "TelegramEndpoints.h"
#include "TranslationCatalog.h"
#include "WeatherEndpoints.h"
#include "WeatherModel.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <thread>
#include <unordered_map>

namespace qserver {

namespace {

using Handler = std::function<Reply(const Call&)>;

struct Route {
    std::string method;
    Handler handle;
};

const char* statusText(int status) {
    switch (status) {
        case 400: return "bad request";
        case 404: return "unknown endpoint";
        case 405: return "method not allowed";
        case 408: return "request timeout";
        case 413: return "the request body is too large";
        case 414: return "the request line is too long";
        case 415: return "send the fields as a form (application/x-www-form-urlencoded)";
        case 429: return "too many requests; try again later";
        case 500: return "internal error";
        default: return status >= 500 ? "server error" : "refused";
    }
}

// The rest of this request was not read: answer it, then drop the connection.
void hangUpAfter(httplib::Response& response) {
    response.set_header("Connection", "close");
    if (auto* stream = ConnectionStream::current()) stream->closeAfterResponse();
}

void answer(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
    if (reply.status == 429) response.set_header("Retry-After", "2");
}

bool isFormBody(const httplib::Request& request) {
    if (!request.has_header("Content-Type")) return true;
    std::string type = request.get_header_value("Content-Type");
    type = type.substr(0, type.find(';'));
    type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type == "application/x-www-form-urlencoded";
}

std::unique_ptr<Database> openDatabase(const std::string& location) {
    try {
        return Database::open(location);
    } catch (const std::exception& error) {
        throw StartError("cannot open the database " + Database::shown(location) + ": " + error.what());
    }
}

// The bot token: from its file when one is given. It is never written anywhere.
std::string botToken(const ServerConfig& config) {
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
auto loadOrFail(Load load) {
    try {
        return load();
    } catch (const std::exception& error) {
        throw StartError(error.what());
    }
}

}  // namespace

struct GameServer::Parts {
    explicit Parts(ServerConfig c)
        : config(std::move(c)),
          log(config.logSink),
          database(openDatabase(config.databasePath)),
          accounts(*database),
          reports(*database),
          hasher(config.fastHashForTests ? PasswordHasher::Strength::FastForTests
                                         : PasswordHasher::Strength::Interactive,
                 std::max(1u, std::thread::hardware_concurrency() / 2)),
          throttle(config.throttle),
          sharedFailures(*database),
          auth(accounts, hasher, cache, throttle, database->shared()),
          translations(TranslationCatalog::load(config.cityTranslationsFile)),
          cities(translations),
          weatherModel(loadOrFail([&] {
              return WeatherModel::load(config.weathersFile.empty() ? defaultWeathersFile() : config.weathersFile);
          })),
          supporters(loadOrFail([&] { return SupportersList::load(config.supportersFile); })),
          accountEndpoints(accounts, auth, hasher),
          telegramEndpoints(accounts, auth),
          reportEndpoints(reports) {
        if (database->shared()) throttle.shareFailuresThrough(&sharedFailures);
        makeReminderSender();
        auto home = cities.find(config.defaultCity);
        if (!home) throw StartError("the default city \"" + config.defaultCity + "\" is not in the city list");
        weatherEndpoints = std::make_unique<WeatherEndpoints>(cities, weatherModel, *home);
        addRoutes();
        makeListener();
    }

    void makeReminderSender() {
        const std::string token = botToken(config);
        if (token.empty()) return;
        try {
            bot = std::make_unique<TelegramBot>(config.telegramApiUrl, token);
        } catch (const std::invalid_argument& error) {
            throw StartError(error.what());
        }
        reminderQueue = std::make_unique<ReminderQueue>(*database);
        reminderSender = std::make_unique<ReminderSender>(*reminderQueue, *bot, log, config.reminders);
    }

    void addRoutes() {
        auto post = [&](const char* path, Handler handler) { routes[path] = Route{"POST", std::move(handler)}; };
        auto get = [&](const char* path, Handler handler) { routes[path] = Route{"GET", std::move(handler)}; };
        auto& a = accountEndpoints;
        post("/sync/getInfo.php", [&a](const Call& c) { return a.getInfo(c); });
        post("/sync/set.php", [&a](const Call& c) { return a.upload(c); });
        post("/sync/reg.php", [&a](const Call& c) { return a.registration(c); });
        post("/sync/chpass.php", [&a](const Call& c) { return a.changePassword(c); });
        post("/sync/chlog.php", [&a](const Call& c) { return a.changeLogin(c); });
        post("/sync/getNum.php", [&a](const Call& c) { return a.counter(c); });
        post("/sync/merge.php", [&a](const Call& c) { return a.merge(c); });
        post("/sync/reset.php", [&a](const Call& c) { return a.reset(c); });
        auto& w = *weatherEndpoints;
        get("/weather/city.php", [&w](const Call& c) { return w.city(c); });
        get("/weather/cityWithCoords.php", [&w](const Call& c) { return w.cityWithCoords(c); });
        get("/weather/getCoordsFromCity.php", [&w](const Call& c) { return w.coordsFromCity(c); });
        get("/weather/weather.php", [&w](const Call& c) { return w.weather(c); });
        auto& t = telegramEndpoints;
        post("/telegram/newAddPushes.php", [&t](const Call& c) { return t.addPushes(c); });
        post("/telegram/enablePush.php", [&t](const Call& c) { return t.enablePush(c); });
        auto& r = reportEndpoints;
        get("/report/reg.php", [&r](const Call& c) { return r.report(c); });
        get("/report/addComments.php", [&r](const Call& c) { return r.addComment(c); });
        auto& s = supporters;
        get("/boostySubscribers.php", [&s](const Call&) { return Reply::json(s.answer()); });
    }

    void makeListener() {
        const bool tls = !config.certFile.empty();
        if (tls) {
            auto server = std::make_unique<TlsListener>(config.certFile, config.keyFile, config.limits, log);
            if (!server->is_valid()) {
                throw StartError("cannot load the certificate " + config.certFile + " with the key " + config.keyFile);
            }
            backlog = server.get();
            listener = std::move(server);
        } else {
            auto server = std::make_unique<PlainListener>(config.limits, log);
            backlog = server.get();
            listener = std::move(server);
        }
        secure = tls;

        const unsigned threads = std::max(1u, config.threads);
        listener->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        listener->set_tcp_nodelay(true);
        listener->set_payload_max_length(config.maxBodyBytes);
        listener->set_read_timeout(config.limits.readTimeout.count());
        listener->set_write_timeout(config.limits.writeTimeout.count());
        listener->set_keep_alive_timeout(config.limits.keepAliveTimeout.count());
        listener->set_keep_alive_max_count(config.limits.keepAliveRequests);

        listener->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { onGet(req, res); });
        listener->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) { onPost(req, res, reader); });
        auto other = [this](const httplib::Request& req, httplib::Response& res) { onOther(req, res); };
        auto otherWithBody = [this](const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader&) { onOther(req, res); };
        listener->Put(".*", otherWithBody);
        listener->Patch(".*", otherWithBody);
        listener->Delete(".*", otherWithBody);
        listener->Options(".*", other);

        listener->set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& res) {
                if (res.body.empty()) res.set_content(statusText(res.status), "text/plain; charset=utf-8");
                return httplib::Server::HandlerResponse::Handled;
            }));
        listener->set_exception_handler([this](const httplib::Request& req, httplib::Response& res,
                                               std::exception_ptr error) {
            // Only our own storage errors are spelled out: they never hold request values.
            std::string what = "unexpected error";
            try {
                std::rethrow_exception(error);
            } catch (const DatabaseError& e) {
                what = e.what();
            } catch (...) {
            }
            log.note("error answering " + RequestLog::printable(req.path) + ": " + what);
            res.status = 500;
            res.set_content(statusText(500), "text/plain; charset=utf-8");
        });
        if (!config.quiet) {
            listener->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
                auto took = std::chrono::microseconds{0};
                if (auto* stream = ConnectionStream::current()) {
                    took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                               stream->startedAt());
                }
                log.request(req.remote_addr, req.method, req.path, res.status, res.body.size(), took);
            });
        }
    }

    const Route* route(const std::string& path) const {
        auto found = routes.find(path);
        return found == routes.end() ? nullptr : &found->second;
    }

    // Unknown path or wrong method: the answer, or none when the route fits.
    bool refuseRoute(const Route* found, const std::string& method, httplib::Response& res) {
        if (!found) {
            answer(Reply::text(statusText(404), 404), res);
            return true;
        }
        if (found->method != method && !(method == "HEAD" && found->method == "GET")) {
            answer(Reply::text(statusText(405), 405), res);
            res.set_header("Allow", found->method);
            return true;
        }
        return false;
    }

    void onGet(const httplib::Request& req, httplib::Response& res) {
        const Route* found = route(req.path);
        if (refuseRoute(found, req.method, res)) return;
        Call call{req.path, FormFields::parse(queryOf(req.target)), req.remote_addr};
        answer(found->handle(call), res);
    }

    void onPost(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        const Route* found = route(req.path);
        if (refuseRoute(found, req.method, res)) {
            hangUpAfter(res);
            return;
        }
        if (!isFormBody(req)) {
            answer(Reply::text(statusText(415), 415), res);
            hangUpAfter(res);
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool complete = reader([&](const char* data, std::size_t size) {
            if (body.size() + size > config.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        });
        if (!complete) {
            const int status = tooLarge || res.status == 413 ? 413 : 400;
            answer(Reply::text(status == 413 ? statusText(413) : "the request body could not be read", status), res);
            hangUpAfter(res);
            return;
        }
        Call call{req.path, FormFields::parse(body), req.remote_addr};
        answer(found->handle(call), res);
    }

    void onOther(const httplib::Request& req, httplib::Response& res) {
        const Route* found = route(req.path);
        if (!refuseRoute(found, req.method, res)) answer(Reply::text(statusText(405), 405), res);
        hangUpAfter(res);
    }

    ServerConfig config;
    RequestLog log;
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
    TranslationCatalog translations;
    CityDirectory cities;
    WeatherModel weatherModel;
    SupportersList supporters;
    AccountEndpoints accountEndpoints;
    TelegramEndpoints telegramEndpoints;
    ReportEndpoints reportEndpoints;
    std::unique_ptr<WeatherEndpoints> weatherEndpoints;
    std::unordered_map<std::string, Route> routes;
    std::unique_ptr<httplib::Server> listener;
    Backlog* backlog = nullptr;
    bool secure = false;
    int boundPort = -1;
    std::thread serving;
};

namespace {

// What can be told from the settings alone, before anything is opened or loaded.
ServerConfig checked(ServerConfig config) {
    const bool tls = !config.certFile.empty() || !config.keyFile.empty();
    if (tls && (config.certFile.empty() || config.keyFile.empty())) throw StartError("HTTPS needs both --cert and --key");
    if (!tls && !isLoopbackHost(config.host)) {
        throw StartError("plain http is only served on loopback addresses; give --cert and --key to listen on " +
                         config.host);
    }
    if (config.databasePath.empty()) throw StartError("no database file given");
    return config;
}

}  // namespace

GameServer::GameServer(ServerConfig config) : parts_(std::make_unique<Parts>(checked(std::move(config)))) {}

GameServer::~GameServer() { stop(); }

void GameServer::start() {
    auto& p = *parts_;
    if (p.serving.joinable()) return;
    if (p.config.port == 0) {
        p.boundPort = p.listener->bind_to_any_port(p.config.host);
    } else {
        p.boundPort = p.listener->bind_to_port(p.config.host, p.config.port) ? p.config.port : -1;
    }
    if (p.boundPort < 0) {
        throw StartError("cannot listen on " + p.config.host + ":" + std::to_string(p.config.port));
    }
    p.backlog->widenBacklog(1024);
    p.serving = std::thread([&p] { p.listener->listen_after_bind(); });
    // stop() does nothing until the listener runs, so wait for it.
    while (!p.listener->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    p.log.note(std::string("quillow-server ") + (p.secure ? "https" : "http") + "://" + p.config.host + ":" +
               std::to_string(p.boundPort) + "/ database " + Database::shown(p.config.databasePath) + ", " +
               std::to_string(p.cities.size()) + " cities, default city " + p.config.defaultCity);
    if (p.reminderSender) {
        p.log.note("Telegram reminders are sent through " + p.bot->apiBase());
        p.reminderSender->start();
    } else {
        p.log.note("no Telegram bot token (--telegram-token-file or QUILLOW_TELEGRAM_TOKEN): reminders are kept, not sent");
    }
}

void GameServer::stop() {
    auto& p = *parts_;
    if (!p.serving.joinable()) return;
    if (p.reminderSender) p.reminderSender->stop();
    p.listener->stop();
    p.serving.join();
    p.log.note("quillow-server stopped");
}

int GameServer::port() const { return parts_->boundPort; }

bool GameServer::secure() const { return parts_->secure; }

}  // namespace qserver
