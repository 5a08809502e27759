#pragma once
// Log: the one place every subsystem writes diagnostic lines. Lines go to the installed sinks
// (standard error by default); tests install a capturing sink to assert on exact texts. The
// console shows Info and above; developer diagnostics are Debug lines, shown with --verbose.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Lines below this level are not printed on standard error; added sinks get every line.
    static void SetMinimumLevel(LogLevel level);
    // Adds a sink and returns its id; the standard-error sink has id 0.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Turns the standard-error sink off or on (tests and the autoplay keep it quiet).
    static void SetConsoleEnabled(bool enabled);
};

// Captures every line while it lives; used by tests.
class TestLogSink {
public:
    TestLogSink();
    ~TestLogSink();
    TestLogSink(const TestLogSink&) = delete;
    TestLogSink& operator=(const TestLogSink&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    int id;
};

}  // namespace gv
