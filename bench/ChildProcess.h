#pragma once

// Fresh processes of the game for the start-up and memory benchmarks (POSIX, Linux's /proc).
// A child runs on the first one or four CPUs of the benchmark's own set, so that
// `taskset -c 8-11 pinkflight_bench` keeps every child on 8-11.

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pf::bench {

/// The game binary the benchmarks start (set by the build).
inline const char* gameBinary() {
    return PINKFLIGHT_GAME_BINARY;
}

/// A store folder of its own for this benchmark process, removed at exit.
inline const std::filesystem::path& benchStoreDir() {
    static const struct Dir {
        std::filesystem::path path;
        Dir() {
            std::string t = (std::filesystem::temp_directory_path() / "pf-bench-XXXXXX").string();
            path = mkdtemp(t.data()) != nullptr ? std::filesystem::path(t)
                                                : std::filesystem::temp_directory_path();
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } dir;
    return dir.path;
}

/// "WxH" for an artwork scale: the window of 480x320 points at 1, 2 or 4 pixels a point.
inline std::string sizeForScale(int scale) {
    return std::to_string(480 * scale) + "x" + std::to_string(320 * scale);
}

/// The first `count` CPUs this process may run on.
inline cpu_set_t firstCpus(int count) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof(mine), &mine);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    return chosen;
}

/// A started child: its pid and the read end of its standard output.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::chrono::steady_clock::time_point started;
};

/// Forks and execs the game with `args` on the first `cpus` CPUs; its standard output comes
/// through a pipe when `readOutput` (else it goes, like its standard error, to /dev/null).
/// `started` is taken before the fork.
inline Child spawnGame(const std::vector<std::string>& args, int cpus, bool readOutput = true) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(gameBinary()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const cpu_set_t set = firstCpus(cpus);
    int pipeFds[2];
    Child child;
    if (pipe(pipeFds) != 0) {
        return child;
    }
    child.started = std::chrono::steady_clock::now();
    child.pid = fork();
    if (child.pid == 0) {
        sched_setaffinity(0, sizeof(set), &set);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(readOutput ? pipeFds[1] : devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        close(pipeFds[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    child.out = pipeFds[0];
    if (child.pid < 0) {
        close(child.out);
        child.out = -1;
    }
    return child;
}

/// Reads the child's standard output up to the first newline (or its end). The line
/// without the newline.
inline std::string readLine(const Child& child) {
    std::string line;
    char c = 0;
    while (read(child.out, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

/// The child's end: its exit status (-1 when it did not exit normally) and its peak
/// resident memory in bytes.
struct Ended {
    int status = -1;
    long peakBytes = 0;
};

inline Ended reap(Child& child) {
    Ended e;
    int status = 0;
    rusage usage{};
    if (wait4(child.pid, &status, 0, &usage) == child.pid) {
        e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        e.peakBytes = usage.ru_maxrss * 1024L;
    }
    if (child.out >= 0) {
        close(child.out);
        child.out = -1;
    }
    return e;
}

/// Whether the child has ended (it is left to reap()).
inline bool ended(const Child& child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid != 0;
}

/// A field of /proc/<pid>/status in bytes (VmRSS, VmHWM); -1 when it cannot be read.
inline long procStatusBytes(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10) * 1024L;
        }
    }
    return -1;
}

}  // namespace pf::bench
