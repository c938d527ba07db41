// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The least program that shows the game's window, buttons and text box and
// runs the same 10 ms timer, doing nothing on it: what the game is measured
// against.
#include "fontsubstitutes.h"
#include "formlayout.h"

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
    window.setWindowTitle(QStringLiteral("Kormeth reference"));
    QPalette background;
    background.setColor(QPalette::Window, Qt::white);
    window.setPalette(background);
    window.setAutoFillBackground(true);
    window.setFont(layout::Form1.font.toFont());
    window.setGeometry(layout::Form1.restoredClientArea.toPixels());

    auto* text = new QLineEdit(&window);
    text->setFrame(false);
    text->setGeometry(layout::Text1.box.toPixels());
    text->setFont(layout::Text1.font.toFont());
    for (const layout::ControlSpec* spec : {&layout::Command1, &layout::Command2}) {
        auto* button = new QPushButton(QString::fromUtf8(spec->text), &window);
        button->setGeometry(spec->box.toPixels());
        button->setFont(spec->font.toFont());
    }

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(layout::Timer1IntervalMs);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    timer.start();

    window.showMaximized();
    return QApplication::exec();
}
