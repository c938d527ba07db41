// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program.h"

#include "residentmemory.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace kormeth::bench {

double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Program::Program(const std::string& path, const std::vector<std::string>& arguments)
{
    // The array points into path and arguments without copying, which is enough because both
    // outlive the execv below. It has to end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Taken before the fork, so a launch time includes creating the process and loading the
    // program.
    startedAt_ = wallSeconds();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Quiet, so the table stays readable.
        if (std::freopen("/dev/null", "w", stderr) == nullptr) {
            // The child leaves by _exit, here and after a failed execv, so that it does not flush
            // output buffers copied from the parent or run its exit handlers.
            _exit(126);
        }
        execv(path.c_str(), argv.data());
        _exit(127);
    }
}

// Asks politely first and checks every 20 ms for up to 2 s, then kills. Both ways end in a
// waitpid, so no zombie is left behind.
Program::~Program()
{
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            return;
        }
        usleep(20000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

double Program::cpuSeconds() const
{
    // schedstat counts nanoseconds on the CPU, where stat counts whole ticks.
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (directory == nullptr) {
        return 0;
    }
    double total = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double nanoseconds = 0;
        // The first field is the time on the CPU. A thread that ends between the listing and this
        // read adds nothing.
        if (schedstat >> nanoseconds) {
            total += nanoseconds * 1e-9;
        }
    }
    closedir(directory);
    return total;
}

long Program::residentKiB() const
{
    return testing::residentKiB(std::to_string(pid_));
}

} // namespace kormeth::bench
