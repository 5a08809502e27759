/*
 * Serves a small HTTPS interface for installs, access settings, privacy policies and pictures, and
 * records requests in an SQLite database. Bind must succeed before Listen: it opens the database,
 * creates the tables, loads the certificate, registers the routes and takes the port. Handlers
 * answer from the configuration file and the pictures folder, while the server's logger passes
 * each finished exchange to Store. Database writes share one connection under dbMutex.
 */
#include "service/ReferenceService.h"

#include <httplib.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace gv::tools {

using nlohmann::json;

namespace {

// A file that cannot be opened reads as an empty string, which the configuration reader below
// turns into an empty object.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Admits a single file name: without slashes, and with "." and ".." refused, the name joined to
// the pictures folder stays one entry directly in it.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// Replaces every "${BASE}", 7 characters long, in all strings at any depth. Object keys, numbers
// and booleans stay as they are.
void ReplaceBase(json& value, const std::string& base) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (size_t at; (at = text.find("${BASE}")) != std::string::npos;)
            text.replace(at, 7, base);
        value = text;
    } else if (value.is_structured()) {
        for (auto& item : value) ReplaceBase(item, base);
    }
}

// Rebuilt from the parsed parameters, for example "a=1&b=2". Values are not encoded again, so the
// text can differ from what the client sent.
std::string QueryOf(const httplib::Request& req) {
    std::string query;
    for (const auto& [key, value] : req.params) {
        if (!query.empty()) query += '&';
        query += key + "=" + value;
    }
    return query;
}

void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

}  // namespace

ReferenceService::ReferenceService(ServiceOptions o) : options(std::move(o)) {}

// SQLite usually hands out a handle even when opening fails, so this also closes the one left by a
// failed Bind.
ReferenceService::~ReferenceService() {
    if (db) sqlite3_close(db);
}

// Stops at the first step that fails, with the reason in error.
bool ReferenceService::Bind() {
    if (sqlite3_open(options.databaseFile.c_str(), &db) != SQLITE_OK) {
        error = "cannot open the database " + options.databaseFile;
        return false;
    }
    // Readers (the tests, an operator's sqlite3 shell) must never make a request's row get lost.
    sqlite3_busy_timeout(db, 5000);
    // With a write-ahead log, readers can go on while a row is being written.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    const char* schema =
        "CREATE TABLE IF NOT EXISTS requests (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " method TEXT NOT NULL, path TEXT NOT NULL, query TEXT NOT NULL, remote TEXT NOT NULL,"
        " status INTEGER NOT NULL, received_at TEXT NOT NULL DEFAULT (datetime('now')));"
        "CREATE TABLE IF NOT EXISTS installs (uuid TEXT PRIMARY KEY, game_id INTEGER NOT NULL,"
        " platform TEXT NOT NULL, region TEXT NOT NULL, advertising_id TEXT NOT NULL);";
    if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = "cannot create the tables in " + options.databaseFile;
        return false;
    }
    server =
        std::make_unique<httplib::SSLServer>(options.certFile.c_str(), options.keyFile.c_str());
    if (!server->is_valid()) {
        error = "the certificate or key cannot be used (" + options.certFile + ", " +
                options.keyFile + ")";
        return false;
    }
    if (!options.allowOrigin.empty())
        server->set_default_headers({{"Access-Control-Allow-Origin", options.allowOrigin}, {"Vary", "Origin"}});
    // Routes may be set up before the port is known, because the handlers look it up only when a
    // request arrives.
    Routes();
    // Port 0 lets the system choose a free one. Either way port ends up with the real number,
    // which the base address needs, or with a value below 1 on failure.
    port = options.port == 0
               ? server->bind_to_any_port(options.host.c_str())
               : (server->bind_to_port(options.host.c_str(), options.port) ? options.port : -1);
    if (port <= 0) {
        error = "cannot listen on " + options.host;
        return false;
    }
    return true;
}

// Blocks the calling thread until Stop is called from another one. It needs a successful Bind,
// which creates the server.
void ReferenceService::Listen() {
    server->listen_after_bind();
}

void ReferenceService::Stop() {
    if (server) server->stop();
}

// Makes a random (version 4) UUID. The masks fix the version and variant bits and keep the rest:
// 0xab in byte 6 becomes 0x4b, and 0xff in byte 8 becomes 0xbf. Dashes before bytes 4, 6, 8 and 10
// give the usual groups of 8-4-4-4-12 digits.
std::string ReferenceService::NewUuid() const {
    unsigned char b[16];
    RAND_bytes(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[b[i] >> 4];
        id += hex[b[i] & 15];
    }
    return id;
}

void ReferenceService::Store(const std::string& method, const std::string& path,
                             const std::string& query, const std::string& remote, int status) {
    // The server handles requests on several threads, and all of them write through this one
    // connection.
    std::lock_guard lock(dbMutex);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO requests (method, path, query, remote, status)"
                           " VALUES (?, ?, ?, ?, ?)",
                           -1, &st, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_text(st, 1, method.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, query.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, remote.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 5, status);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

void ReferenceService::Routes() {
    auto config = [this]() -> json {
        // Read afresh for each request that needs it, so an edit takes effect without a restart.
        // Parsing does not throw here: a missing or malformed file counts as an empty object, and
        // the handlers fall back to their defaults.
        json c = json::parse(ReadFile(options.configFile), nullptr, false);
        return c.is_object() ? c : json::object();
    };
    auto base = [this] { return "https://" + options.host + ":" + std::to_string(port); };

    server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        Store(req.method, req.path, QueryOf(req), req.remote_addr, res.status);
    });

    // The pattern allows at most nine digits, so the game id always fits an int and std::stoi
    // cannot overflow.
    server->Get(R"(/v3/l/(-?\d{1,9})/i/([^/]+)/([^/]+)/([^/]+))", [this](const httplib::Request& req,
                                                                     httplib::Response& res) {
        std::string uuid = NewUuid();
        {
            std::lock_guard lock(dbMutex);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO installs (uuid, game_id, platform, region,"
                               " advertising_id) VALUES (?, ?, ?, ?, ?)",
                               -1, &st, nullptr);
            sqlite3_bind_text(st, 1, uuid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, std::stoi(req.matches[1].str()));
            // SQLITE_TRANSIENT makes SQLite copy the text at once. That is required here, as the
            // temporary string is gone when the statement ends.
            sqlite3_bind_text(st, 3, req.matches[2].str().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, req.matches[3].str().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, req.matches[4].str().c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        Answer(res, 200, {{"uuid", uuid}});
    });

    server->Get(R"(/v3/l/(-?\d{1,9})/([^/]+)/a)", [config, base](const httplib::Request&,
                                                             httplib::Response& res) {
        json c = config();
        // The settings are tried in order: a whole-number accessStatus wins over accessRaw, and
        // that over access. This lets a test script a failure without removing the normal answer.
        if (c.contains("accessStatus") && c["accessStatus"].is_number_integer()) {
            Answer(res, c["accessStatus"].get<int>(), {{"error", "configured failure"}});
            return;
        }
        // Sent exactly as configured, without a look at its syntax and without filling in
        // "${BASE}", so even a body that is not JSON can be served.
        if (c.contains("accessRaw") && c["accessRaw"].is_string()) {
            res.status = 200;
            res.set_content(c["accessRaw"].get<std::string>(), "application/json");
            return;
        }
        json access = c.value("access", json::object());
        ReplaceBase(access, base());
        Answer(res, 200, access);
    });

    auto acknowledge = [](const httplib::Request&, httplib::Response& res) {
        Answer(res, 200, {{"result", "ok"}});
    };
    server->Get(R"(/v3/l/(-?\d{1,9})/([^/]+)/r)", acknowledge);
    // The letter may be missing, which leaves an empty part in the path, as in "/v3/l/1/x/c//5".
    server->Get(R"(/v3/l/(-?\d{1,9})/([^/]+)/(c|e)/([a-z]?)/(-?\d{1,9}))", acknowledge);
    server->Get(R"(/v3/l/(-?\d{1,9})/([^/]+)/ad/(i|r))", acknowledge);

    server->Get(R"(/v3/privacyPolicy/+)",
                [config](const httplib::Request& req, httplib::Response& res) {
                    json c = config();
                    json policies = c.value("privacyPolicies", json::array());
                    if (!policies.is_array() || policies.empty()) {
                        Answer(res, 404, {{"error", "no privacy policy"}});
                        return;
                    }
                    // The last entry of the list is the one in force, so a new policy has to be
                    // appended.
                    const json& current = policies.back();
                    int version = current.value("version", 0);
                    // The text is sent only when the client's version differs from the current
                    // one. With version 3 in force, a client holding 3 gets just the number, while
                    // one holding 2, or sending something unreadable (-1), also gets the text.
                    int held = 0;
                    if (req.has_param("version")) {
                        try {
                            held = std::stoi(req.get_param_value("version"));
                        } catch (...) {
                            held = -1;
                        }
                    }
                    json answer = {{"version", version}};
                    if (held != version)
                        answer["privacyPolicy"] = current.value("privacyPolicy", "");
                    Answer(res, 200, answer);
                });

    server->Get(R"(/pictures/([^/]+))",
                [this](const httplib::Request& req, httplib::Response& res) {
                    std::string name = req.matches[1].str();
                    std::filesystem::path file = std::filesystem::path(options.picturesDir) / name;
                    // Picture addresses carry no extension; the folder holds PNG files.
                    if (PlainName(name) && !std::filesystem::is_regular_file(file)) file += ".png";
                    if (!PlainName(name) || !std::filesystem::is_regular_file(file)) {
                        Answer(res, 404, {{"error", "no such picture"}});
                        return;
                    }
                    res.status = 200;
                    res.set_content(ReadFile(file.string()), "image/png");
                });
}

}  // namespace gv::tools
