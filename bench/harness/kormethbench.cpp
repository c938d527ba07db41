// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the game from outside, on an X server, beside a reference program
// that shows the same window and runs the same timer doing nothing. Every
// figure of the game is taken in the same run as the reference's.
#include "formpixels.h"
#include "gameoracle.h"
#include "program.h"
#include "xsession.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace kormeth::bench;
using namespace kormeth::testing;

namespace {

using form::Black;
using form::Red;
using form::White;

// A hand holds a button down for about this long before the click counts.
constexpr double HoldSeconds = 0.06;

// Turns a spot of the form into the point type XSession takes, at compile time, so that the
// positions below can be constants.
constexpr Point at(form::Spot spot)
{
    return {spot.x, spot.y};
}

// Where things are in the game's window, in pixels from its top-left corner.
constexpr Point Command1Centre = at(form::Command1.centre());
// Clicked by timeOneRun to end a run.
constexpr Point Command2Centre = at(form::Command2.centre());
// Inside the Start button's border, clear of its caption.
constexpr Point Command1Face{form::Command1.x + 8, form::Command1.y + 4};
// Clicked by readResultLine to put the focus in the text box before its text is copied.
constexpr Point Text1Inside = at(form::Text1.centre());
// Expected to be white once the window is painted; waitUntilPainted reads it together with
// Command1Face.
constexpr Point BlankArea{600, 300};
// Expected to turn black once the game fills the screen, which is how main knows that the maximize
// has taken effect. Lines counts from zero, so index 6 is the seventh line.
constexpr Point Line7Middle = at(form::Lines[6].middle());

// A change of one light that timeOneRun waits for: the pixel at centre must take this colour, and
// second is when it is due, counted from the click on Start.
struct Moment
{
    std::string name;
    Point centre; // of the light that changes
    std::uint32_t colour;
    double second;
};

// Every light that comes on, and light 5 going dark with none after it, at
// the second each is due.
std::vector<Moment> momentsToTime()
{
    // A second with a light lit gives an "on" moment awaiting red. A dark second that follows a
    // lit one gives an "off" moment awaiting white, and a dark second after a dark one gives
    // nothing. One light replacing another is therefore timed by the new light alone.
    std::vector<Moment> moments;
    for (int second = 1; second <= 12; ++second) {
        const int comesOn = oracle::litAtSecond(second);
        const int wentOn = oracle::litAtSecond(second - 1);
        const int light = comesOn != 0 ? comesOn : wentOn;
        if (light != 0) {
            moments.push_back({"light " + std::to_string(light) + (comesOn != 0 ? " on" : " off"),
                               at(form::centreOf(form::shape(light))), comesOn != 0 ? Red : White,
                               static_cast<double>(second)});
        }
    }
    return moments;
}

// Shared by timeOneRun and main: index i in a run's lateness means Moments[i], so the order must
// stay that of the seconds.
const std::vector<Moment> Moments = momentsToTime();

// The defaults hold where the command line says nothing. An empty core skips the core's benchmark
// and zero soakMinutes skips the long run; cpuWindows and cpuWindowSeconds have no option of their
// own.
struct Options
{
    std::string game;
    std::string reference;
    std::string core;
    int runs = 6;
    int launches = 5;
    int cpuWindows = 10;
    double cpuWindowSeconds = 2.0;
    int soakMinutes = 0;
    bool instructions = true;
};

// Interpolates between the two nearest sorted values. For 1, 2, 3, 4 and a fraction of 0.5 the
// position is 1.5, so the result lies halfway between 2 and 3, at 2.5. The values come by copy
// because they are sorted here. An empty list gives NAN, which the table prints instead of the
// program failing.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    const double position = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At fraction 1 the position is the last index already, so the upper neighbour is held to it
    // and not read past the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - std::floor(position));
}

double median(const std::vector<double>& values)
{
    return percentile(values, 0.5);
}

double largest(const std::vector<double>& values)
{
    return values.empty() ? NAN : *std::max_element(values.begin(), values.end());
}

double smallest(const std::vector<double>& values)
{
    return values.empty() ? NAN : *std::min_element(values.begin(), values.end());
}

// XSession reads and clicks in screen coordinates, while the positions above count from the
// window's corner. The result is good only as long as the window has not moved since its TopLevel
// was taken.
Point inWindow(const TopLevel& window, Point point)
{
    return {window.x + point.x, window.y + point.y};
}

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls until the condition holds or the time is up. The last check after the deadline catches a
// change that came during the final sleep, and means that the condition is tested at least once
// even with no time to wait.
template <typename Condition>
bool waitFor(Condition condition, double timeoutSeconds, double stepSeconds = 0.001)
{
    const double deadline = wallSeconds() + timeoutSeconds;
    while (wallSeconds() < deadline) {
        if (condition()) {
            return true;
        }
        pause(stepSeconds);
    }
    return condition();
}

// Until the program's window stands painted: the white window and the face
// of the Start button. Gives the moment it was first seen so.
double waitUntilPainted(XSession& x, const Program& program, double timeoutSeconds = 20.0)
{
    double seen = NAN;
    const bool painted = waitFor(
        [&] {
            // Looked up anew on each poll, since the window may not exist yet or may still move
            // while it is being set up.
            const std::optional<TopLevel> window = x.findWindow(program.pid());
            if (!window) {
                return false;
            }
            const auto values =
                x.pixels({inWindow(*window, BlankArea), inWindow(*window, Command1Face)});
            // The button's face is tested as well as the white area, so a window that is white but
            // has no button yet does not count, nor does one where that spot is still black.
            if (values[0] == White && values[1] != Black) {
                seen = wallSeconds();
                return true;
            }
            return false;
        },
        timeoutSeconds);
    if (!painted) {
        // Ends the whole benchmark through the handler in main; the programs already started are
        // ended by their destructors on the way.
        throw std::runtime_error("the window was never painted");
    }
    return seen;
}

// What one round gives: lateness has one entry for each of Moments, in the same order, and
// shownError stays empty when the game's text could not be read as a result.
struct RunResult
{
    std::vector<double> lateness; // per moment, seconds; NAN when not seen
    double endAfter = 0;          // seconds from Start to End, by the clicks
    std::optional<double> shownError;
};

// Reads the result the way a player could, by copying the text box to the clipboard, so the game
// needs no hook for the benchmark. The order matters: the message box is answered first, then the
// text box is focused, selected whole and copied.
std::optional<double> readResultLine(XSession& x, const Program& game, const TopLevel& main)
{
    // The message box is the game's other window; answer it as a player would.
    const bool boxOpen = waitFor([&] { return x.windowsOf(game.pid()).size() >= 2; }, 3.0);
    if (boxOpen) {
        // Asks for the smallest window of the process, which tells the message box from the main
        // window.
        const std::optional<TopLevel> box = x.findWindow(game.pid(), false);
        x.focus(box->id);
        x.key(keysym::Return);
        waitFor([&] { return x.windowsOf(game.pid()).size() == 1; }, 3.0);
    }
    x.focus(main.id);
    x.click(inWindow(main, Text1Inside));
    x.key('a', keysym::Control);
    x.key('c', keysym::Control);
    // Leaves the game time to handle the copy before the clipboard is asked for.
    pause(0.05);
    const std::optional<double> shown = oracle::resultError(x.clipboardText());
    // Back to the buttons: a caret blinking in the text box would repaint it
    // twice a second, which the reference does not do.
    x.key(keysym::Tab);
    return shown;
}

// Plays one round: presses Start, watches the lights in the order of Moments, presses End at endAt
// seconds and then reads what the game shows. A single loop does both the watching and the click,
// so no second thread competes for the CPU or the X connection.
RunResult timeOneRun(XSession& x, const Program& game, const TopLevel& main, double endAt)
{
    RunResult result;
    // A moment keeps NAN until its colour is seen, and main counts what is still NAN as missed.
    result.lateness.assign(Moments.size(), NAN);

    x.click(inWindow(main, Command1Centre), HoldSeconds);
    // Taken after the click returns, when the server has the release, since a button acts on
    // release and not on press. End is timed in the same way, so the hold drops out of the
    // difference.
    const double start = wallSeconds();
    double end = NAN;
    std::size_t next = 0;
    // Runs on to 13.4 s even when the lights are all seen, past the last moment at 12 s at the
    // latest, so that the round also covers the time after the last light.
    while (wallSeconds() < start + 13.4) {
        const double now = wallSeconds();
        // The press goes out early by the hold, so that the release falls at endAt: for 10.8 it
        // starts at 10.74 s. The click blocks the polling for those 60 ms, which is harmless at
        // 10.8 and 11.3 because the moments lie on whole seconds. A new endAt must keep clear of
        // them too.
        if (std::isnan(end) && now >= start + endAt - HoldSeconds) {
            x.click(inWindow(main, Command2Centre), HoldSeconds);
            end = wallSeconds();
        }
        // Moments are awaited strictly in turn. This is what makes an "off" moment work: its light
        // is white before it comes on as well, and would match at once if its red had not been
        // seen first. It also means that a change never seen leaves the later ones at NAN.
        if (next < Moments.size()) {
            const Moment& moment = Moments[next];
            const double before = wallSeconds();
            const std::uint32_t value = x.pixels({inWindow(main, moment.centre)})[0];
            const double after = wallSeconds();
            if (value == moment.colour) {
                // The server reads the pixel at some point between request and reply, so the
                // middle is taken. With 3.004 s before and 3.006 s after, a light due at 3 s is 5
                // ms late. A negative value is a change that came early.
                result.lateness[next] = (before + after) / 2 - (start + moment.second);
                ++next;
                continue;
            }
            // Poll closely only near the moment, so the harness leaves the CPU
            // to the game the rest of the time; an early change is still seen.
            const double untilMoment = start + moment.second - after;
            // Until 50 ms before the due time the poll sleeps 2 ms, then 0.2 ms, and it stays at
            // the short step for as long as the change is overdue.
            pause(untilMoment > 0.05 ? 0.002 : 0.0002);
        } else {
            pause(0.002);
        }
    }
    result.endAfter = end - start;
    result.shownError = readResultLine(x, game, main);
    return result;
}

struct CoreFigures
{
    std::vector<std::pair<std::string, std::string>> rows;
};

// Instructions per second of wall time while the program ticks, counted by
// callgrind: unlike CPU seconds, the same from run to run whatever else the
// machine does. The game is started and left past its last light first.
double instructionsPerSecond(XSession& x, const std::string& path, bool startARun)
{
    // The harness's own process id keeps two benchmarks running at once from writing to the same
    // file.
    const std::string output = "/tmp/kormethbench-callgrind." + std::to_string(getpid());
    // A full path, because Program starts it with execv, which does not search PATH.
    const std::string valgrind = "/usr/bin/valgrind";
    // Counting is off at the start, so neither the launch nor the run played below enters the
    // figure.
    Program program(valgrind, {"--tool=callgrind", "--instr-atstart=no",
                               "--callgrind-out-file=" + output, path});
    // Valgrind slows a program many times over, hence far more patience than for a plain launch.
    waitUntilPainted(x, program, 120.0);
    if (startARun) {
        const TopLevel window = *x.findWindow(program.pid());
        x.click(inWindow(window, Command1Centre), HoldSeconds);
        pause(14.0);
    }
    // Valgrind runs the program inside its own process, so this id finds the window above and is
    // also the one callgrind_control needs.
    const std::string pid = " " + std::to_string(program.pid()) + " >/dev/null 2>&1";
    const auto control = [&](const std::string& command) {
        if (std::system(("callgrind_control " + command + pid).c_str()) != 0) {
            throw std::runtime_error("callgrind_control " + command + " failed");
        }
    };
    // The clock starts once counting is on and stops after the command that turns it off has
    // returned. Wall time is measured and not taken as 5 s, because the commands themselves take
    // time while instructions may still be counted.
    control("-i on");
    const double started = wallSeconds();
    pause(5.0);
    control("-i off");
    const double wall = wallSeconds() - started;
    // Counting is off by now, so the dump holds just the measured stretch. The second of waiting
    // gives callgrind time to write the file.
    control("-d");
    pause(1.0);

    double instructions = 0;
    // The dump may carry the plain name or a numbered one, so both are tried and a missing file is
    // passed over. The larger total wins, because a file without counts must not hide the one that
    // has them.
    for (const std::string suffix : {"", ".1"}) {
        std::FILE* file = std::fopen((output + suffix).c_str(), "r");
        if (file == nullptr) {
            continue;
        }
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            if (std::strncmp(line, "totals:", 7) == 0) {
                instructions = std::max(instructions, std::strtod(line + 7, nullptr));
            }
        }
        std::fclose(file);
        std::remove((output + suffix).c_str());
    }
    return instructions / wall;
}

// Builds a table cell from up to three numbers. Patterns must use floating-point conversions,
// whole counts included, since the arguments are passed as doubles; those a pattern does not use
// are ignored. Text beyond 127 characters is cut off.
std::string format(const char* pattern, double a, double b = NAN, double c = NAN)
{
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// The core's own benchmark, read from Google Benchmark's JSON.
CoreFigures runCoreBenchmark(const std::string& path)
{
    CoreFigures figures;
    QProcess core;
    core.setProcessChannelMode(QProcess::SeparateChannels);
    core.setStandardErrorFile(QProcess::nullDevice());
    core.start(QString::fromStdString(path), {QStringLiteral("--benchmark_format=json")});
    if (!core.waitForFinished(-1) || core.exitStatus() != QProcess::NormalExit ||
        core.exitCode() != 0) {
        return figures;
    }
    const QJsonArray rows =
        QJsonDocument::fromJson(core.readAllStandardOutput())["benchmarks"].toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        std::string text =
            format("%g ", row["real_time"].toDouble()) + row["time_unit"].toString().toStdString();
        // Present only for benchmarks that set this counter, so the name has to match the one they
        // use.
        if (row.contains("allocs_per_call")) {
            text += format(", %g allocations per call", row["allocs_per_call"].toDouble());
        }
        figures.rows.emplace_back(row["name"].toString().toStdString(), text);
    }
    return figures;
}

// Reads the command line without a QCoreApplication: the arguments are converted by hand and given
// to parse, which takes the first as the program's name. Stray positional arguments and a missing
// game or reference are refused with the usage text.
Options parseOptions(int argc, char* argv[])
{
    QCommandLineParser parser;
    const QCommandLineOption game(QStringLiteral("game"), QStringLiteral("The game."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("The reference window."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption core(QStringLiteral("core"), QStringLiteral("The core's benchmark."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Rounds played."),
                                  QStringLiteral("N"));
    const QCommandLineOption launches(QStringLiteral("launches"), QStringLiteral("Launches timed."),
                                      QStringLiteral("N"));
    const QCommandLineOption noInstructions(QStringLiteral("no-instructions"),
                                            QStringLiteral("Count no instructions."));
    const QCommandLineOption soakMinutes(QStringLiteral("soak-minutes"),
                                         QStringLiteral("Minutes of play watched."),
                                         QStringLiteral("N"));
    parser.addOptions({game, reference, core, runs, launches, noInstructions, soakMinutes});
    QStringList arguments;
    for (int index = 0; index < argc; ++index) {
        arguments << QString::fromLocal8Bit(argv[index]);
    }
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty() ||
        !parser.isSet(game) || !parser.isSet(reference)) {
        // The parser has an error text for an option it does not know, but none for one that is
        // merely absent; then the usage line stands alone.
        throw std::runtime_error(
            (parser.errorText().isEmpty() ? std::string()
                                          : parser.errorText().toStdString() + "\n") +
            "usage: kormethbench --game PATH --reference PATH [--core PATH] [--runs N] "
            "[--launches N] [--no-instructions] [--soak-minutes N]");
    }
    // A count that is no number, or below its least, is an error, not a default.
    const auto count = [&](const QCommandLineOption& option, int fallback, int least) {
        // An option not given keeps the default from Options. One that is given must pass both
        // tests: "--runs 0" fails on the least of 1, and "--runs abc" or a number too large for
        // int fails the conversion.
        if (!parser.isSet(option)) {
            return fallback;
        }
        bool isNumber = false;
        const int value = parser.value(option).toInt(&isNumber);
        if (!isNumber || value < least) {
            throw std::runtime_error("--" + option.names().first().toStdString() +
                                     " wants a whole number from " + std::to_string(least));
        }
        return value;
    };
    Options options;
    options.game = parser.value(game).toStdString();
    options.reference = parser.value(reference).toStdString();
    options.core = parser.value(core).toStdString();
    options.runs = count(runs, options.runs, 1);
    options.launches = count(launches, options.launches, 1);
    options.soakMinutes = count(soakMinutes, options.soakMinutes, 0);
    options.instructions = !parser.isSet(noInstructions);
    return options;
}

// The widths are minimums: a longer text is printed whole and pushes the rest of its row to the
// right.
void printRow(const char* figure, const std::string& game, const std::string& reference,
              const std::string& ratio, const char* target)
{
    std::printf("| %-34s | %-26s | %-22s | %-7s | %-18s |\n", figure, game.c_str(),
                reference.c_str(), ratio.c_str(), target);
}

} // namespace

// The order of the parts matters. Launches come first, with nothing else of the benchmark running;
// then one pair of programs stays up for the rounds, the CPU windows, the memory figures and the
// long run. Figures are gathered first and printed together.
int main(int argc, char* argv[])
{
    try {
        const Options options = parseOptions(argc, argv);
        XSession x;

        // Launch: alternate game and reference, each to its first painted frame.
        std::vector<double> gameLaunch;
        std::vector<double> referenceLaunch;
        for (int round = 0; round < options.launches; ++round) {
            for (const bool isGame : {true, false}) {
                // Lives for one pass of the loop, so each program is ended and reaped before the
                // next one starts and launches do not overlap.
                Program program(isGame ? options.game : options.reference);
                const double painted = waitUntilPainted(x, program);
                (isGame ? gameLaunch : referenceLaunch).push_back(painted - program.startedAt());
            }
        }

        // The reference first, so that the game's window lies above it. No
        // window manager here: do what one does on maximize, for both.
        Program reference(options.reference);
        // Waits for the reference to be up before the game is started, which settles which window
        // comes later.
        waitUntilPainted(x, reference);
        x.maximize(x.findWindow(reference.pid())->id);
        Program game(options.game);
        waitUntilPainted(x, game);
        TopLevel main = *x.findWindow(game.pid());
        x.maximize(main.id);
        // Read as a point on the screen, not through inWindow, which counts on the maximized
        // window starting at the screen's corner.
        if (!waitFor([&] { return x.pixels({Line7Middle})[0] == Black; }, 10.0)) {
            throw std::runtime_error("the game's window did not follow the maximize");
        }
        // Taken again, because the place and size found before the maximize no longer hold and the
        // rounds click by them.
        main = *x.findWindow(game.pid());

        std::vector<RunResult> runs;
        for (int run = 0; run < options.runs; ++run) {
            // Rounds alternate between ending before and after 11 s, so that results of about -0.2
            // s and +0.3 s are both checked.
            runs.push_back(timeOneRun(x, game, main, run % 2 == 0 ? 10.8 : 11.3));
        }

        // Running cost: both ticking, the game past 13 s, over the same windows
        // of time so that both see the same load from the rest of the machine.
        std::vector<double> gameCpu;
        std::vector<double> referenceCpu;
        std::vector<double> cpuRatio;
        for (int window = 0; window < options.cpuWindows; ++window) {
            const double gameBefore = game.cpuSeconds();
            const double referenceBefore = reference.cpuSeconds();
            const double wallBefore = wallSeconds();
            pause(options.cpuWindowSeconds);
            const double wall = wallSeconds() - wallBefore;
            // A share of one CPU, divided by the time that really passed since a sleep can
            // overrun: 0.03 s of CPU in 2.0 s is 0.015, printed as 1.50 %.
            gameCpu.push_back((game.cpuSeconds() - gameBefore) / wall);
            referenceCpu.push_back((reference.cpuSeconds() - referenceBefore) / wall);
            // The ratio is taken window by window and its median printed, so a disturbance that
            // hits both programs in one window largely cancels out.
            cpuRatio.push_back(gameCpu.back() / referenceCpu.back());
        }
        const double gameRss = static_cast<double>(game.residentKiB()) / 1024.0;
        const double referenceRss = static_cast<double>(reference.residentKiB()) / 1024.0;

        double gameInstructions = NAN;
        double referenceInstructions = NAN;
        if (options.instructions) {
            // Away from the ticking pair, so the two counts see the same screen.
            gameInstructions = instructionsPerSecond(x, options.game, true);
            referenceInstructions = instructionsPerSecond(x, options.reference, false);
        }

        std::vector<double> lateness;
        // Kept in milliseconds twice over: pooled for the percentiles of the table, and by moment
        // for the line that shows which switch is late.
        std::vector<std::vector<double>> latenessByMoment(Moments.size());
        int missed = 0;
        std::vector<double> accuracy;
        int unread = 0;
        for (const RunResult& run : runs) {
            for (std::size_t moment = 0; moment < Moments.size(); ++moment) {
                if (std::isnan(run.lateness[moment])) {
                    ++missed;
                } else {
                    lateness.push_back(run.lateness[moment] * 1000);
                    latenessByMoment[moment].push_back(run.lateness[moment] * 1000);
                }
            }
            if (run.shownError) {
                // The game's figure is compared with the clicks' own. If End came 10.803 s after
                // Start, the error should be -0.197 s; a shown -0.195 s is then 2 ms off.
                accuracy.push_back(std::abs(*run.shownError - (run.endAfter - 11.0)) * 1000);
            } else {
                ++unread;
            }
        }

        // The single-precision step of the time of day now, which bounds the error's.
        const double timeOfDay = std::fmod(wallSeconds(), 86400.0);
        // A float has 24 significant bits, so neighbours near a value with binary exponent e are
        // 2^(e-23) apart. At 50000 s the exponent is 15 and the step 2^-8 s, or 3.9 ms, which
        // makes the accuracy target in the table 5.9 ms. The step grows as the day goes on.
        const double step = std::ldexp(1.0, std::ilogb(static_cast<float>(timeOfDay)) - 23) * 1000;

        std::printf("\nKormeth against the reference, %d runs, %d launches each, %d x %.0f s CPU "
                    "windows each (Xvfb %dx%d)\n\n",
                    options.runs, options.launches, options.cpuWindows, options.cpuWindowSeconds,
                    x.screenWidth(), x.screenHeight());
        printRow("figure", "kormeth", "reference", "ratio", "target");
        // Each run of dashes is its column's width in printRow plus the two spaces around it, such
        // as 34 + 2 = 36, so the two must be changed together.
        std::printf("|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(),
                    std::string(28, '-').c_str(), std::string(24, '-').c_str(),
                    std::string(9, '-').c_str(), std::string(20, '-').c_str());
        printRow("light lateness p50 / p99 / max",
                 format("%.2f / %.2f / %.2f ms", percentile(lateness, 0.5),
                        percentile(lateness, 0.99), largest(lateness)),
                 "-", "-", "p99 <= 11, max <= 15");
        printRow("  earliest change", format("%.2f ms", smallest(lateness)), "-", "-", ">= 0");
        printRow("  switches not seen", format("%.0f", missed), "-", "-", "0");
        printRow("result accuracy median / max",
                 format("%.2f / %.2f ms", median(accuracy), largest(accuracy)), "-", "-",
                 format("<= %.1f ms", 2.0 + step).c_str());
        printRow("  results not read", format("%.0f", unread), "-", "-", "0");
        printRow("CPU per wall second, median",
                 format("%.2f %% (%.2f-%.2f)", median(gameCpu) * 100, smallest(gameCpu) * 100,
                        largest(gameCpu) * 100),
                 format("%.2f %% (%.2f-%.2f)", median(referenceCpu) * 100,
                        smallest(referenceCpu) * 100, largest(referenceCpu) * 100),
                 format("%.2f", median(cpuRatio)), "ratio <= 1.3");
        if (options.instructions) {
            printRow("instructions per second, callgrind", format("%.2f M", gameInstructions / 1e6),
                     format("%.2f M", referenceInstructions / 1e6),
                     format("%.2f", gameInstructions / referenceInstructions), "ratio <= 1.3");
        }
        printRow("resident memory after the runs", format("%.1f MiB", gameRss),
                 format("%.1f MiB", referenceRss), format("%.2f", gameRss / referenceRss),
                 "ratio <= 1.25");
        printRow("launch to first frame, median",
                 format("%.0f ms (%.0f-%.0f)", median(gameLaunch) * 1000,
                        smallest(gameLaunch) * 1000, largest(gameLaunch) * 1000),
                 format("%.0f ms (%.0f-%.0f)", median(referenceLaunch) * 1000,
                        smallest(referenceLaunch) * 1000, largest(referenceLaunch) * 1000),
                 format("%.2f", median(gameLaunch) / median(referenceLaunch)), "ratio <= 1.3");
        if (!options.core.empty()) {
            for (const auto& [name, text] : runCoreBenchmark(options.core).rows) {
                printRow(name.c_str(), text, "-", "-", "-");
            }
        }

        std::printf("\nLateness by switch, ms (median, max):");
        for (std::size_t moment = 0; moment < Moments.size(); ++moment) {
            // A switch that no round saw has an empty list and prints as nan.
            std::printf("%s %s %.2f, %.2f", moment == 0 ? "" : ";", Moments[moment].name.c_str(),
                        median(latenessByMoment[moment]), largest(latenessByMoment[moment]));
        }
        std::printf("\nSingle-precision step of the time of day now (%.0f s): %.4f ms\n", timeOfDay,
                    step);

        // Uses the game left running since the rounds. Each row covers its own minute of CPU time,
        // so growth in memory or load shows from row to row.
        if (options.soakMinutes > 0) {
            std::printf("\nLong run: the game ticking past 13 s\n");
            std::printf("| minute | resident MiB | CPU %% over the minute |\n|---|---|---|\n");
            for (int minute = 1; minute <= options.soakMinutes; ++minute) {
                const double cpuBefore = game.cpuSeconds();
                const double wallBefore = wallSeconds();
                pause(60.0);
                std::printf("| %d | %.1f | %.2f |\n", minute,
                            static_cast<double>(game.residentKiB()) / 1024.0,
                            (game.cpuSeconds() - cpuBefore) / (wallSeconds() - wallBefore) * 100);
                // Brings each row out as its minute ends, even when the output goes to a file or a
                // pipe.
                std::fflush(stdout);
            }
        }
        // Targets are printed for the reader and do not affect the exit status; 1 means that the
        // measurement itself broke off.
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kormethbench: %s\n", error.what());
        return 1;
    }
}
