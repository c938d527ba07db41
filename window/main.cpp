// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "mainwindow.h"

#include <QApplication>
#ifdef KORMETH_PAGE_SCALE
#include "pageannouncer.h"
#include "pagereleases.h"
#include "pagescale.h"
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kormeth::setUpApplication();

    kormeth::MainWindow window;
    // In a browser the window is the page, with no frame to move, shrink or
    // close it by; on a desktop it opens maximized.
    if (QGuiApplication::platformName() == QStringLiteral("wasm")) {
#ifdef KORMETH_PAGE_SCALE
        new kormeth::PageScale(window);
        new kormeth::PageAnnouncer(window);
        window.setReleaseClock(&kormeth::PageReleases::clock());
#endif
        window.showFullScreen();
    } else {
        window.showMaximized();
    }
    return QApplication::exec();
}
