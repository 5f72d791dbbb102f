// Start-up benchmark: for each program, the time from fork() to the first pixels it puts on the
// screen, and its resident memory a moment later. The programs take turns run by run, so that
// a change in the machine's load falls on all of them alike; the first program is the floor the
// others are compared with.
//
// usage: kvaltor_bench_startup [--runs N] [--settle-ms MS] [--min-area PIXELS] NAME=EXECUTABLE...
// Needs $DISPLAY (an X server of the benchmark's own: any client's drawing counts as a paint).

#include "FirstPaintWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The run in progress, for the signal handler: an interrupted benchmark leaves no program behind.
volatile sig_atomic_t runningChild = 0;

void killChildAndExit(int signal) {
    if (runningChild > 0)
        kill(pid_t(runningChild), SIGKILL);
    _exit(128 + signal);
}

struct Program {
    std::string name;
    fs::path executable;
    std::vector<double> paintMs;
    std::vector<double> rssKiB;
    std::vector<double> pssKiB;
    std::string firstArea; // where the last run's first drawing went
    int failures = 0;
};

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first number on the line of `file` that starts with `key`, 0 when there is none.
double fieldKiB(const fs::path& file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0)
            return std::strtod(line.c_str() + key.size(), nullptr);
    return 0;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one + " " + five;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
}

// One run in a fresh folder holding a copy of the executable, so that a file the program keeps
// beside itself never carries over; SIGKILL keeps it from saving anything on the way out.
bool runOnce(FirstPaintWatch& watch, Program& program, int settleMs, bool record) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kvaltor-startup-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    const fs::path folder = pattern;
    const fs::path copy = folder / program.executable.filename();
    fs::copy_file(program.executable, copy);
    const fs::path log = folder / "output.log";

    watch.arm();
    const std::int64_t started = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    runningChild = pid;
    const std::optional<std::int64_t> painted = watch.waitForPaint(20'000);
    bool ok = painted.has_value() && waitpid(pid, nullptr, WNOHANG) == 0;
    if (ok) {
        usleep(useconds_t(settleMs) * 1000);
        const fs::path proc = fs::path("/proc") / std::to_string(pid);
        const double rss = fieldKiB(proc / "status", "VmRSS:");
        const double pss = fieldKiB(proc / "smaps_rollup", "Pss:");
        ok = rss > 0;
        program.firstArea = watch.lastArea();
        if (ok && record) {
            program.paintMs.push_back(double(*painted - started) / 1e6);
            program.rssKiB.push_back(rss);
            program.pssKiB.push_back(pss);
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    runningChild = 0;
    if (!ok) {
        ++program.failures;
        std::fprintf(stderr, "%s: no first paint (or it died); its output:\n%s\n",
                     program.name.c_str(), tail(log).c_str());
    }
    fs::remove_all(folder);
    // Let the server take the dead client's window down and repaint what it covered before the
    // next run is armed.
    usleep(300'000);
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    int settleMs = 1000;
    int minimumArea = 0;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--settle-ms" && i + 1 < argc) {
            settleMs = std::max(0, std::atoi(argv[++i]));
        } else if (arg == "--min-area" && i + 1 < argc) {
            minimumArea = std::max(0, std::atoi(argv[++i]));
        } else if (const auto eq = arg.find('='); eq != std::string::npos) {
            Program program;
            program.name = arg.substr(0, eq);
            program.executable = fs::absolute(arg.substr(eq + 1));
            programs.push_back(program);
        } else {
            std::fprintf(stderr,
                         "usage: %s [--runs N] [--settle-ms MS] [--min-area PIXELS] FLOOR=EXE "
                         "[NAME=EXE...]\n",
                         argv[0]);
            return 2;
        }
    }
    if (programs.empty()) {
        std::fprintf(stderr, "no program given\n");
        return 2;
    }
    signal(SIGINT, killChildAndExit);
    signal(SIGTERM, killChildAndExit);
    signal(SIGHUP, killChildAndExit);
    try {
        FirstPaintWatch watch;
        watch.setMinimumArea(minimumArea);
        const std::string loadBefore = loadAverage();
        // One unrecorded run each fills the page and font caches the way everyday use finds them.
        for (Program& program : programs)
            runOnce(watch, program, 0, false);
        for (Program& program : programs)
            program.failures = 0;
        for (int run = 0; run < runs; ++run)
            for (Program& program : programs)
                runOnce(watch, program, settleMs, true);

        std::printf("startup: %d runs each, RSS read %d ms after the first paint; "
                    "load average (1, 5 min) %s before, %s after\n",
                    runs, settleMs, loadBefore.c_str(), loadAverage().c_str());
        std::printf("  %-10s %12s %16s %10s %10s %8s  %s\n", "program", "paint ms", "(min..max)",
                    "RSS MiB", "PSS MiB", "failed", "first drawing");
        const Program& floor = programs.front();
        for (const Program& p : programs) {
            const auto [lo, hi] = std::minmax_element(p.paintMs.begin(), p.paintMs.end());
            std::printf("  %-10s %12.1f %7.1f..%-8.1f %10.1f %10.1f %8d  %s\n", p.name.c_str(),
                        median(p.paintMs), p.paintMs.empty() ? 0 : *lo, p.paintMs.empty() ? 0 : *hi,
                        median(p.rssKiB) / 1024, median(p.pssKiB) / 1024, p.failures,
                        p.firstArea.c_str());
        }
        for (std::size_t i = 1; i < programs.size(); ++i) {
            const Program& p = programs[i];
            std::printf("  %s / %s: paint %.2fx, RSS %.2fx, PSS %.2fx\n", p.name.c_str(),
                        floor.name.c_str(), median(p.paintMs) / median(floor.paintMs),
                        median(p.rssKiB) / median(floor.rssKiB),
                        median(p.pssKiB) / median(floor.pssKiB));
        }
        // One line per program for scripts.
        for (const Program& p : programs)
            std::printf("RESULT startup %s paint_ms=%.1f rss_mib=%.1f pss_mib=%.1f failed=%d\n",
                        p.name.c_str(), median(p.paintMs), median(p.rssKiB) / 1024,
                        median(p.pssKiB) / 1024, p.failures);
        return std::any_of(programs.begin(), programs.end(),
                           [](const Program& p) { return p.paintMs.empty(); })
                   ? 1
                   : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup benchmark: %s\n", error.what());
        return 1;
    }
}
