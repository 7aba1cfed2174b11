// Stands for a libpulse.so.0 of the wrong kind: it has the first functions the
// cue player calls to reach the sound server and none of the others. Each of
// them ends the process, so a player that calls into a library lacking a
// function it needs is caught.

#include <cstdlib>

extern "C" {
void pa_threaded_mainloop_new() { std::abort(); }
void pa_threaded_mainloop_get_api() { std::abort(); }
void pa_context_new() { std::abort(); }
}
