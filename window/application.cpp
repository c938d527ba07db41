// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "fontsubstitutes.h"

#include <QApplication>

namespace kormeth {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kormeth"));
    QApplication::setApplicationVersion(QStringLiteral(KORMETH_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kormeth.Kormeth"));
    installFontSubstitutes();
}

} // namespace kormeth
