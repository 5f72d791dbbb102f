#pragma once

// Whether a sound server is meant to be there: PULSE_SERVER names one, or the socket a local
// server listens on exists (under PULSE_RUNTIME_PATH, XDG_RUNTIME_DIR/pulse, or the system-wide
// /run/pulse). A machine with no sound server at all is normal, not worth a diagnostic.
bool soundServerExpected();
