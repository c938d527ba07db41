// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kormeth::bench {

// A measured program, started by fork and exec and ended with it.
class Program
{
public:
    explicit Program(const std::string& path, const std::vector<std::string>& arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    double startedAt() const { return startedAt_; }

    // CPU time of all its threads so far, in seconds.
    double cpuSeconds() const;
    // Resident set size in KiB.
    long residentKiB() const;

private:
    pid_t pid_ = -1;
    double startedAt_ = 0;
};

// Wall-clock seconds on the clock the game reads its time of day from.
double wallSeconds();

} // namespace kormeth::bench
