// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Photographs the real game in the middle of a run, for the README: starts it
// on the X server named by DISPLAY, presses Start and takes the window 2.4 s
// later, while light 2 is red.
//   kormeth_screenshot path/to/kormeth docs/screenshot.png
#include "formpixels.h"
#include "program.h"
#include "xsession.h"

#include <QImage>
#include <QString>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

using namespace kormeth::bench;
using namespace kormeth::testing;

namespace {

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kormeth_screenshot GAME OUTPUT.png\n");
        return 2;
    }
    try {
        XSession x;
        Program game(argv[1]);
        const std::optional<TopLevel> window = x.waitForWindow(
            game.pid(), "Kormeth", {form::Form1Restored.width, form::Form1Restored.height}, 20.0);
        if (!window) {
            std::fprintf(stderr, "the game's window did not appear\n");
            return 1;
        }
        pause(1.0); // the first frame
        const form::Spot start = form::Command1.centre();
        x.click({window->x + start.x, window->y + start.y});
        // Off the button again, so it is not shown hovered.
        x.movePointer({window->x + 700, window->y + 300});
        pause(2.4);

        // Where the window is now, and the picture of just that.
        const std::optional<TopLevel> area = x.geometry(window->id);
        const std::vector<std::uint32_t> pixels =
            area ? x.image(*area) : std::vector<std::uint32_t>();
        if (pixels.empty()) {
            std::fprintf(stderr, "the server sent no picture of the window\n");
            return 1;
        }
        QImage picture(reinterpret_cast<const uchar*>(pixels.data()), area->width, area->height,
                       area->width * 4, QImage::Format_RGB32);
        if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("wrote %s\n", argv[2]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kormeth_screenshot: %s\n", error.what());
        return 1;
    }
}
