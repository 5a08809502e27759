/*
 * Runs the service binary as a child process and connects a client world to it, so tests cover the
 * real network path. ServiceProcess makes a short-lived certificate, writes the configuration,
 * starts the binary and reads the chosen port from its output. ClientWorld fills a World with disk
 * files, curl and the service settings, and is stepped in real time while answers arrive. What the
 * service received is read back from its database.
 */
#include "integration/ServiceHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "platform/curl/CurlHttp.h"
#include "platform/files/DiskFiles.h"
#include "platform/files/FilePrefs.h"

// POSIX leaves it to the program to declare this. It passes the test's own environment on to the
// children.
extern char** environ;

namespace gv::test {

namespace {

// Runs a program found through PATH, hides its output and waits for it. True means a normal exit
// with code 0; a failed start or death by signal gives false. args is taken by value because argv
// points into its strings.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a child process reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// Throws nothing itself when a step fails: without a certificate or a pipe it returns before
// starting the service, and port is set only once output with a colon has arrived.
ServiceProcess::ServiceProcess(const std::string& d, const nlohmann::json& config) : dir(d) {
    certFile = dir + "/cert.pem";
    configFile = dir + "/service.json";
    dbFile = dir + "/requests.db";
    picturesDir = dir + "/pictures";
    std::filesystem::create_directories(picturesDir);
    // The key has no passphrase, so the service can load it unattended. The address is listed as
    // an alternative name because curl checks the host of the URL against those entries.
    if (!Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
              "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", dir + "/key.pem", "-out",
              certFile, "-days", "1", "-subj", "/CN=localhost", "-addext",
              "subjectAltName=IP:127.0.0.1,DNS:localhost"}))
        return;
    SetConfig(config);

    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 lets the system pick a free port, so several test runs don't collide.
    std::vector<std::string> args = {
        GV_SERVICE_BINARY, "--cert",   certFile, "--key", dir + "/key.pem",
        "--config",        configFile, "--db",   dbFile,  "--pictures",
        picturesDir,       "--port",   "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read can report the end of output if the service dies,
    // rather than waiting for the deadline.
    close(out[1]);
    // Wait for "listening on 127.0.0.1:PORT".
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid > 0 && line.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        // Waits in slices of 100 ms so the deadline is still checked when nothing arrives. The
        // line may come in pieces, hence the append.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[128];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    if (size_t colon = line.rfind(':'); colon != std::string::npos)
        port = std::atoi(line.c_str() + colon + 1);
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

// May be called twice, as the destructor calls it too; pid -1 marks a stopped service. Waiting for
// the exit also reaps the child.
void ServiceProcess::Stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

// Replaces the file but doesn't signal a running service.
void ServiceProcess::SetConfig(const nlohmann::json& config) {
    WriteFile(configFile, config.dump());
}

void ServiceProcess::AddPicture(const std::string& name, const std::string& bytes) {
    WriteFile(picturesDir + "/" + name, bytes);
}

std::vector<StoredRequest> ServiceProcess::Stored() const {
    std::vector<StoredRequest> rows;
    sqlite3* db = nullptr;
    // Read-only, so a missing database isn't created and yields an empty list. SQLite needs the
    // handle closed even when opening fails.
    if (sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    // Waits up to two seconds while the service holds a lock on the database.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT path, query, status FROM requests ORDER BY id", -1, &st,
                       nullptr);
    // If the statement couldn't be prepared, for instance before the table exists, st is null and
    // the result stays empty.
    while (st && sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                        sqlite3_column_int(st, 2)});
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

int ServiceProcess::CountStored(const std::string& prefix) const {
    int n = 0;
    // Searching backwards from position 0 matches just the start of the path; the comparison adds
    // 1 or 0.
    for (const StoredRequest& r : Stored()) n += r.path.rfind(prefix, 0) == 0;
    return n;
}

ClientWorld::ClientWorld(const std::string& dataDir, const std::string& baseUrl,
                         const std::string& caFile, const std::string& locale) {
    Log::SetConsoleEnabled(std::getenv("GV_TEST_LOG") != nullptr);
    worldPtr = std::make_unique<World>(11);
    IFiles& files = worldPtr->SetPort<IFiles>(std::make_unique<DiskFiles>(dataDir));
    worldPtr->SetPort<IPrefs>(std::make_unique<FilePrefs>(files));
    worldPtr->SetPort<IClock>(std::make_unique<ManualClock>());
    ServiceSettings& s = ServiceSettings::Current();
    // The settings are shared by the whole process, so they are reset before being filled, and
    // filled before CurlHttp is built from them.
    s = ServiceSettings{};
    s.baseUrl = baseUrl;
    s.gameId = 17;
    s.caFile = caFile;
    s.connectTimeoutMs = 3000;
    s.totalTimeoutMs = 5000;
    worldPtr->SetPort<IHttp>(std::make_unique<CurlHttp>(s));
    worldPtr->SetPort<IImageCodec>(std::make_unique<PngCodec>());
    worldPtr->SetPort<ILocale>(std::make_unique<FixedLocale>(locale));
    bridgePtr = &static_cast<RecordingBridge&>(
        worldPtr->SetPort<IPlatformBridge>(std::make_unique<RecordingBridge>()));
}

ClientWorld::~ClientWorld() = default;

// Steps first and asks afterwards, for up to 20 real seconds. Each step moves game time by 1/60 s
// however long it really took; the short sleep leaves the service time to answer.
bool ClientWorld::StepUntil(const std::function<bool()>& predicate) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        worldPtr->Step(1.0f / 60.0f);
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// seconds is real time, not game time. Useful for showing that something does not happen.
void ClientWorld::Settle(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        worldPtr->Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace gv::test
