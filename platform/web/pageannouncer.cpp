// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pageannouncer.h"

#include <QLineEdit>
#include <QWidget>
#include <emscripten/val.h>

namespace kormeth {

namespace {

// The page's live region, by the id the page gives it.
void announce(const QString& words)
{
    emscripten::val region = emscripten::val::global("document")
                                 .call<emscripten::val>("getElementById", std::string("announced"));
    if (!region.isNull()) {
        region.set("textContent", words.toStdString());
    }
}

} // namespace

PageAnnouncer::PageAnnouncer(QWidget& window) : QObject(&window)
{
    for (QLineEdit* line : window.findChildren<QLineEdit*>()) {
        connect(line, &QLineEdit::textChanged, this, &announce);
    }
}

} // namespace kormeth
