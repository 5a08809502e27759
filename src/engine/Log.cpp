#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace gv {
namespace {

struct LogState {
    // Threads beside the game (the sound's, the service's) log too. Recursive: a sink may log
    // or remove itself while it is called.
    std::recursive_mutex lock;
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    // The minimum is for the console; the other sinks (tests) see every line with its level.
    const bool shown = state.console && level >= state.minimum;
    if (!shown && state.sinks.empty()) return;
    if (shown) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                     line.data());
    }
    // A sink may remove itself while being called; iterate over a copy of the ids.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().minimum = level;
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> hold(state.lock);
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard<std::recursive_mutex> hold(State().lock);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard<std::recursive_mutex> hold(State().lock);
    State().console = enabled;
}

TestLogSink::TestLogSink() {
    id = Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
}

TestLogSink::~TestLogSink() { Log::RemoveSink(id); }

bool TestLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

int TestLogSink::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace gv
