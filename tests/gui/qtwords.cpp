// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, one a line, the words Qt itself shows in the game's window as
// main() sets it up: the message box's button and the text box's Select All.
// For the Windows build, judged under Wine, where QtTest programs that open
// the window do not run.
#include "application.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    kormeth::setUpApplication();
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral(" any key to continue"),
                    QMessageBox::Ok);
    QLineEdit text;
    const std::unique_ptr<QMenu> menu(text.createStandardContextMenu());
    QString selectAll;
    for (const QAction* action : menu->actions()) {
        if (action->text().endsWith(QKeySequence(QKeySequence::SelectAll).toString())) {
            selectAll = action->text();
        }
    }
    QFile out(app.arguments().value(1));
    if (!out.open(QIODevice::WriteOnly)) {
        return 1;
    }
    out.write(
        (box.button(QMessageBox::Ok)->text() + QLatin1Char('\n') + selectAll + QLatin1Char('\n'))
            .toUtf8());
    return 0;
}
