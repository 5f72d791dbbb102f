# Helpers for the benchmark scripts. Sourced.

# require_tools <script> <tool...>: ends the script when a tool is missing.
require_tools() {
    local script=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$script: $tool is missing" >&2; exit 1; }
    done
}

# make_work_folder <name>: a temporary folder $work, removed at the end together with the
# program under measurement, $pid, which is killed with SIGKILL: nothing here may save a
# timetable file.
make_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/kvaltor-$1-XXXXXX")
    pid=
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}
bench_cleanup() {
    if [[ -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# stop_program <how it ended>: kills the program under measurement unless it ended by itself
# ("exit …"), so that nothing is saved, and forgets it.
stop_program() {
    if [[ $1 != exit* ]]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
