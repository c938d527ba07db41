// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "fontsubstitutes.h"
#include "indicatorlight.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kormeth {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kormeth"));
    QApplication::setApplicationVersion(QStringLiteral(KORMETH_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("io.github.kormeth.Kormeth"));
    installWindowIcon();
    installCarriedFonts();
    installFontSubstitutes();
    IndicatorLight::installAccessibility();
    installQtTranslation(QLocale::system().uiLanguages());
}

void installWindowIcon()
{
    // Where a title bar draws the program's own icon, the game's, not Qt's.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& name : sizes.entryList(QDir::Files)) {
        icon.addFile(sizes.filePath(name));
    }
    QApplication::setWindowIcon(icon);
}

int installCarriedFonts()
{
    // A build that has no faces of the system to use (a web page) carries its
    // own; others find theirs installed.
    int installed = 0;
    QFont font = QApplication::font();
    QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    const QDir carried(QStringLiteral(":/fonts"));
    for (const QString& name : carried.entryList(QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(carried.filePath(name));
        if (id >= 0) {
            ++installed;
            // Qt's own words (the message box's button, the menus) come in
            // the application's font, which names none of these faces.
            families += QFontDatabase::applicationFontFamilies(id);
        }
    }
    if (installed > 0) {
        font.setFamilies(families);
        QApplication::setFont(font);
    }
    return installed;
}

bool installQtTranslation(const QStringList& uiLanguages)
{
    // A build that carries its translations (Windows, where nothing is
    // installed beside the exe) reads its own; others read the system's.
    const QString carried = QStringLiteral(":/translations");
    const QString directory =
        QDir(carried).exists() ? carried : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A desktop may list a language Qt has no words in before one it has.
    for (const QString& language : uiLanguages) {
        if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                             directory)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    delete translator;
    return false;
}

} // namespace kormeth
