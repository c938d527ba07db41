// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least program that shows the game's window, buttons and text box and
// runs the same 10 ms timer, doing nothing on it: what the game is measured
// against.
#include "fontsubstitutes.h"
#include "formlayout.h"
#include "formsetup.h"
#include "mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace kormeth;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kormeth reference"));
    installFontSubstitutes();

    QWidget window;
    setUpForm(window, layout::Form1);
    window.setWindowTitle(QStringLiteral("Kormeth reference"));
    placeControl(new QLineEdit(&window), layout::Text1)->setFrame(false);
    placeControl(new QPushButton(&window), layout::Command1);
    placeControl(new QPushButton(&window), layout::Command2);

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(MainWindow::TickIntervalMs);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();

    window.showMaximized();
    return QApplication::exec();
}
