/*
 * Finds the sound server's client library at run time instead of linking it. pulseLibrary loads it
 * through a function-local static. load opens the shared object and looks each needed entry point
 * up into the one static PulseLibrary. It hands that out only when every name resolved, so callers
 * see either a complete table or nullptr. The player calls libpulse only through these pointers.
 */
#include "desktop/posix/PulseLibrary.h"

#include <dlfcn.h>

namespace {
// Function is deduced from the member, so the cast gives exactly the signature its decltype
// declares; a missing symbol yields nullptr and false.
template <typename Function> bool resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

PulseLibrary* load() {
    // RTLD_NOW makes dlopen resolve the library's own undefined symbols before it returns, so a
    // broken installation fails here. RTLD_LOCAL keeps its symbols out of the lookup of libraries
    // loaded later.
    void* handle = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    // Static, so the returned pointer outlives this call.
    static PulseLibrary library;
    // The && chain stops at the first name that is missing; complete is true only when all 29
    // resolved.
    const bool complete =
        resolve(handle, "pa_context_connect", library.pa_context_connect) &&
        resolve(handle, "pa_context_disconnect", library.pa_context_disconnect) &&
        resolve(handle, "pa_context_errno", library.pa_context_errno) &&
        resolve(handle, "pa_context_get_state", library.pa_context_get_state) &&
        resolve(handle, "pa_context_new", library.pa_context_new) &&
        resolve(handle, "pa_context_set_state_callback", library.pa_context_set_state_callback) &&
        resolve(handle, "pa_context_unref", library.pa_context_unref) &&
        resolve(handle, "pa_mainloop_api_once", library.pa_mainloop_api_once) &&
        resolve(handle, "pa_operation_unref", library.pa_operation_unref) &&
        resolve(handle, "pa_sample_spec_valid", library.pa_sample_spec_valid) &&
        resolve(handle, "pa_stream_connect_playback", library.pa_stream_connect_playback) &&
        resolve(handle, "pa_stream_disconnect", library.pa_stream_disconnect) &&
        resolve(handle, "pa_stream_drain", library.pa_stream_drain) &&
        resolve(handle, "pa_stream_get_state", library.pa_stream_get_state) &&
        resolve(handle, "pa_stream_new", library.pa_stream_new) &&
        resolve(handle, "pa_stream_set_state_callback", library.pa_stream_set_state_callback) &&
        resolve(handle, "pa_stream_set_write_callback", library.pa_stream_set_write_callback) &&
        resolve(handle, "pa_stream_unref", library.pa_stream_unref) &&
        resolve(handle, "pa_stream_write", library.pa_stream_write) &&
        resolve(handle, "pa_strerror", library.pa_strerror) &&
        resolve(handle, "pa_threaded_mainloop_free", library.pa_threaded_mainloop_free) &&
        resolve(handle, "pa_threaded_mainloop_get_api", library.pa_threaded_mainloop_get_api) &&
        resolve(handle, "pa_threaded_mainloop_lock", library.pa_threaded_mainloop_lock) &&
        resolve(handle, "pa_threaded_mainloop_new", library.pa_threaded_mainloop_new) &&
        resolve(handle, "pa_threaded_mainloop_start", library.pa_threaded_mainloop_start) &&
        resolve(handle, "pa_threaded_mainloop_stop", library.pa_threaded_mainloop_stop) &&
        resolve(handle, "pa_threaded_mainloop_unlock", library.pa_threaded_mainloop_unlock) &&
        resolve(handle, "pa_threaded_mainloop_wait", library.pa_threaded_mainloop_wait) &&
        resolve(handle, "pa_threaded_mainloop_signal", library.pa_threaded_mainloop_signal);
    // The library stays loaded for the rest of the run: the sound thread lives in it.
    return complete ? &library : nullptr;
}
} // namespace

const PulseLibrary* pulseLibrary() {
    // A function-local static is initialised once, and safely across threads, so a failed load is
    // remembered as nullptr and never retried.
    static PulseLibrary* const library = load();
    return library;
}
