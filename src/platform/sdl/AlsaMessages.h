#pragma once
// AlsaMessages: the sound library under SDL's ALSA driver prints its own complaints straight to
// standard error (ten lines on a machine without a sound card) before SDL can report the one
// failure that matters. This routes them into the log at debug level, so a normal start shows a
// single audio line and --verbose still shows what ALSA said.

namespace gv {

// Installs the handler when the ALSA library is present; harmless when it is not.
void RouteAlsaMessagesToLog();

}  // namespace gv
