// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace kormeth {

// What the program sets up once its QApplication exists and before the window
// is made: its name, version, desktop entry and icon, the faces it carries, the
// font substitutes, and Qt's own words in the desktop's language.
void setUpApplication();

// Gives every window the game's icon, in each size the resources carry
// under ":/icons".
void installWindowIcon();

// Registers the font files the build carries in its resources under
// ":/fonts", and returns how many Qt took.
int installCarriedFonts();

// Installs Qt's translation of its own strings (button and menu texts) for
// the first of the UI languages, in the desktop's order of preference, that
// has one; false when none has. The game's own texts are not translated:
// they stay as they are.
bool installQtTranslation(const QStringList& uiLanguages);

} // namespace kormeth
