#pragma once
// OpenGlProbe: learns whether the OpenGL the accelerated renderer would draw with is run by the
// processor (llvmpipe, softpipe), without loading it into the game: a child process of the game
// program opens a hidden window with the accelerated renderer and says what it got. Once loaded,
// the software OpenGL library (about 50 MB) stays mapped for the rest of the run, even after its
// renderer is destroyed, so asking in process would cost that memory to every game that then
// draws with the software renderer.

#include <string>
#include <string_view>

namespace gv {

// The flag that makes the game program run the probe and nothing else (see RunOpenGlProbe).
inline constexpr std::string_view kOpenGlProbeFlag = "--probe-opengl";

struct OpenGlAnswer {
    bool asked = false;     // false: no probe was run (no OpenGL here to ask about, or it failed)
    bool software = false;  // the accelerated renderer would be OpenGL run in software
    std::string renderer;   // what the probe saw ("opengl llvmpipe (LLVM 15.0.6, 256 bits)")
};

// Whether OpenGL on this video driver may be a software rasteriser worth asking about (X11 and
// Wayland); call after SDL's video has started.
bool OpenGlWorthProbing();
// Runs the probe in a child process of this program and waits for it (a few seconds at most;
// a probe that hangs is ended and counts as unanswered).
OpenGlAnswer ProbeOpenGl();
// The child's side: opens the hidden window and its accelerated renderer, writes one line
// ("<renderer name> <OpenGL renderer string>") to the standard output, and ends the process.
[[noreturn]] void RunOpenGlProbe();

// Whether an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace gv
