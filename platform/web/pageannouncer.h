// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

namespace kormeth {

// In a browser a screen reader hears Qt's text boxes only once one has the
// focus: whatever the window's text boxes come to show is also written into
// the page's live region, which a screen reader reads out as it changes.
class PageAnnouncer : public QObject
{
public:
    explicit PageAnnouncer(QWidget& window);
};

} // namespace kormeth
