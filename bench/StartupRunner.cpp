// The start-up benchmark: runs the game and the floor program (a Qt window of the
// same size that draws one line of text in the game's face) over and over, each
// leaving right after its first paint, and compares the two. For every run it
// measures the wall time from spawning the process to its exit, which follows the
// first paint at once, and the child's peak resident memory (ru_maxrss from wait4),
// with its processor time (user + system) beside the wall time, as the steadier
// figure on a busy machine. Runs of the two programs alternate so that drift in the
// machine's load touches both alike; one unmeasured run of each warms the caches.
//
// Both programs load the system's font database for their first line of text, so
// the ratios measure what the game adds on top of a window with text: its menu,
// toolbar icons, board and puzzle bank. The aim is a median start-up time of at most
// 1.5 times the floor's and a median peak memory of at most 1.25 times the floor's
// (measured on a busy two-core machine: 1.3x to 1.45x and 1.15x on the offscreen
// platform, about 1.1x and 1.15x under Xvfb).
//
// Usage: bench_startup [--runs N] [GAME FLOOR]
// Both programs run with VELMOR_EXIT_AFTER_FIRST_PAINT=1 on whatever platform the
// environment names (QT_QPA_PLATFORM=offscreen, or DISPLAY for an X server).
//
// Output: one line per program with the median, the lowest and the highest start-up
// time in milliseconds, the median processor time in milliseconds and the median,
// lowest and highest peak memory in MiB; then the ratios game / floor of the medians,
// each against its aim, and a last line saying whether both aims are met. The exit
// status is 0 when every run ended with status 0 and both aims are met, 3 when every
// run ended with 0 but an aim is missed, 1 when a run failed, and 2 for a usage error.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr unsigned kTimeoutSeconds = 30; // a run that never paints is killed then
constexpr double kTimeAim = 1.5;         // game / floor, median start-up time
constexpr double kMemoryAim = 1.25;      // game / floor, median peak memory

struct Sample {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMiB = 0;
};

double toMilliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

volatile sig_atomic_t runningChild = 0;

void killRunningChild(int) {
    if (runningChild > 0)
        kill(static_cast<pid_t>(runningChild), SIGKILL);
}

// Runs `program` once; returns false, with a message, when it does not end with 0.
bool runOnce(const std::string& program, Sample& sample) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return false;
    }
    if (child == 0) {
        // Qt's start-up chatter would only slow the runs down; drop it.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        setenv("VELMOR_EXIT_AFTER_FIRST_PAINT", "1", 1);
        char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(program.c_str(), arguments, environ);
        _exit(127);
    }
    runningChild = child;
    alarm(kTimeoutSeconds);
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    do {
        ended = wait4(child, &status, 0, &usage);
    } while (ended < 0 && errno == EINTR);
    const auto end = std::chrono::steady_clock::now();
    alarm(0);
    runningChild = 0;
    if (ended < 0) {
        std::perror("wait4");
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "%s: killed by signal %d (no first paint within %u s?)\n",
                         program.c_str(), WTERMSIG(status), kTimeoutSeconds);
        else
            std::fprintf(stderr, "%s: exit status %d\n", program.c_str(), WEXITSTATUS(status));
        return false;
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    sample.cpuMilliseconds = toMilliseconds(usage.ru_utime) + toMilliseconds(usage.ru_stime);
    sample.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

struct Summary {
    double timeMedian, timeLow, timeHigh, cpuMedian, memoryMedian, memoryLow, memoryHigh;
};

Summary summarise(const std::vector<Sample>& samples) {
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<double> memory;
    for (const Sample& sample : samples) {
        times.push_back(sample.milliseconds);
        cpu.push_back(sample.cpuMilliseconds);
        memory.push_back(sample.peakMiB);
    }
    const auto [timeLow, timeHigh] = std::minmax_element(times.begin(), times.end());
    const auto [memoryLow, memoryHigh] = std::minmax_element(memory.begin(), memory.end());
    return {median(times),  *timeLow,   *timeHigh,  median(cpu),
            median(memory), *memoryLow, *memoryHigh};
}

void printSummary(const char* name, const Summary& s) {
    std::printf("%-6s %7.1f ms (%5.1f .. %5.1f)  %6.1f ms  %6.1f MiB (%.1f .. %.1f)\n", name,
                s.timeMedian, s.timeLow, s.timeHigh, s.cpuMedian, s.memoryMedian, s.memoryLow,
                s.memoryHigh);
}

int usage() {
    std::fprintf(stderr, "usage: bench_startup [--runs N] [GAME FLOOR]   (N >= 1)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string game = VELMOR_GAME_PROGRAM;
    std::string floorProgram = VELMOR_FLOOR_PROGRAM;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 10000)
                return usage();
            runs = static_cast<int>(value);
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            programs.emplace_back(argv[i]);
        }
    }
    if (programs.size() == 2) {
        game = programs[0];
        floorProgram = programs[1];
    } else if (!programs.empty()) {
        return usage();
    }

    struct sigaction onAlarm = {};
    onAlarm.sa_handler = killRunningChild;
    sigaction(SIGALRM, &onAlarm, nullptr); // no SA_RESTART: wait4 sees EINTR

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    std::printf("platform: %s%s%s, %d runs each\n", platform ? platform : "default",
                display ? ", DISPLAY=" : "", display ? display : "", runs);

    Sample warmUp;
    if (!runOnce(game, warmUp) || !runOnce(floorProgram, warmUp))
        return 1;
    std::vector<Sample> gameSamples(static_cast<std::size_t>(runs));
    std::vector<Sample> floorSamples(static_cast<std::size_t>(runs));
    for (std::size_t run = 0; run < gameSamples.size(); ++run) {
        if (!runOnce(game, gameSamples[run]) || !runOnce(floorProgram, floorSamples[run]))
            return 1;
    }

    const Summary gameSummary = summarise(gameSamples);
    const Summary floorSummary = summarise(floorSamples);
    std::printf(
        "       start-up: median (low .. high)  processor  peak RSS: median (low .. high)\n");
    printSummary("game", gameSummary);
    printSummary("floor", floorSummary);
    const double timeRatio = gameSummary.timeMedian / floorSummary.timeMedian;
    const double memoryRatio = gameSummary.memoryMedian / floorSummary.memoryMedian;
    const bool timeMet = timeRatio <= kTimeAim;
    const bool memoryMet = memoryRatio <= kMemoryAim;
    std::printf("ratio game/floor: time %.2fx (aim: at most %.2fx, %s), memory %.2fx (aim: at "
                "most %.2fx, %s); processor time %.2fx\n",
                timeRatio, kTimeAim, timeMet ? "met" : "MISSED", memoryRatio, kMemoryAim,
                memoryMet ? "met" : "MISSED", gameSummary.cpuMedian / floorSummary.cpuMedian);
    if (timeMet && memoryMet) {
        std::printf("aims met\n");
        return 0;
    }
    std::printf("AIM MISSED: %s\n",
                timeMet ? "peak memory"
                        : (memoryMet ? "start-up time" : "start-up time and peak memory"));
    return 3;
}
