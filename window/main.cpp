// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kormeth"));
    QApplication::setApplicationVersion(QStringLiteral(KORMETH_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kormeth.Kormeth"));
    kormeth::installFontSubstitutes();

    kormeth::MainWindow window;
    window.showMaximized();
    return QApplication::exec();
}
