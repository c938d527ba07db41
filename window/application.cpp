// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "fontsubstitutes.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kormeth {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kormeth"));
    QApplication::setApplicationVersion(QStringLiteral(KORMETH_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kormeth.Kormeth"));
    installFontSubstitutes();
    installQtTranslation(QLocale::system());
}

bool installQtTranslation(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // QTranslator tries the locale's UI languages in order.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

} // namespace kormeth
