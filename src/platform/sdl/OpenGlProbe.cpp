/*
 * Finds out whether accelerated drawing would land on a software OpenGL by running this same
 * program again as a child. ProbeOpenGl starts it with the probe flag and reads its standard
 * output through a pipe until the end or a deadline; RunOpenGlProbe is what the child must run on
 * seeing that flag. The answer counts only if the child exits with 0.
 */
#include "platform/sdl/OpenGlProbe.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define GV_OPENGL_PROBE 1
#endif

namespace gv {

// A case-sensitive search anywhere in the text, so "llvmpipe (LLVM 15.0.6, 256 bits)" matches on
// its first word.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (glRenderer.find(soft) != std::string_view::npos) return true;
    return false;
}

bool OpenGlWorthProbing() {
#ifdef GV_OPENGL_PROBE
    // Null until SDL's video has started, which then reads as not worth probing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string_view name(driver);
    return name == "x11" || name == "wayland";
#else
    return false;
#endif
}

OpenGlAnswer ProbeOpenGl() {
    OpenGlAnswer answer;
#ifdef GV_OPENGL_PROBE
    // Long enough for a cold start of a software OpenGL on a busy machine.
    constexpr int kProbeMilliseconds = 5000;
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copy made onto its
    // standard output lacks that flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) return answer;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The driver's own complaints are not the game's.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string self = "/proc/self/exe", flag(kOpenGlProbeFlag);
    char* argv[] = {self.data(), flag.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its writing end, or the read below would never see the end of the
    // output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return answer;
    }
    std::string line;
    // Fixed once before the loop, so interrupted calls and output arriving in pieces do not extend
    // the wait.
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kProbeMilliseconds);
    bool ended = false;
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Also keeps a negative timeout from poll, which would wait without limit.
        if (left.count() <= 0) break;
        pollfd wait{out[0], POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ended = true;
        else
            line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // A child past the deadline is killed first, since the waitpid below would otherwise block on
    // it.
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return answer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    answer.asked = true;
    answer.renderer = line;
    // Needs both the prefix and a known name: "opengl llvmpipe (LLVM 15.0.6, 256 bits)" is
    // software, and a name starting "opengles2" passes the prefix test too.
    answer.software = line.rfind("opengl", 0) == 0 && IsSoftwareRasteriser(line);
#endif
    return answer;
}

void RunOpenGlProbe() {
    // Stays 1 unless a renderer was made and named, which tells the parent to discard the answer.
    int code = 1;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
            std::string said = info.name;
            if (said.rfind("opengl", 0) == 0) {
                // The renderer's context is current once it is made.
                using GetString = const unsigned char* (*)(unsigned int);
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                constexpr unsigned int kGlRenderer = 0x1F01;
                const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
                if (name) said += std::string(" ") + reinterpret_cast<const char*>(name);
            }
            std::printf("%s\n", said.c_str());
            // _Exit does not flush stdio buffers, so without this the line could be lost in the
            // pipe's buffering.
            std::fflush(stdout);
            code = 0;
        }
    }
    // No teardown: unloading the OpenGL driver is slow, and the process ends here anyway.
    std::_Exit(code);
}

}  // namespace gv
