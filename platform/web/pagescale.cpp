// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pagescale.h"

#include <QScreen>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <algorithm>
#include <qpa/qplatformscreen.h>

namespace kormeth {

PageScale::PageScale(QWidget& window) : QObject(&window), window_(window)
{
    QScreen* screen = window_.screen();
    // The page's own size, which the scale does not change, so each fit
    // gives the same answer for the same page.
    connect(screen, &QScreen::geometryChanged, this, &PageScale::fit);
    fit();
}

qreal PageScale::fitting(QSizeF page, QSizeF layout)
{
    if (layout.isEmpty() || page.isEmpty()) {
        return 1.0;
    }
    return std::min({1.0, page.width() / layout.width(), page.height() / layout.height()});
}

void PageScale::fit()
{
    QScreen* screen = window_.screen();
    // Every control's box, from the window's corner: light 12 ends to the
    // right of the window's designed width.
    const QRect controls = window_.childrenRect();
    const QSizeF layout(controls.x() + controls.width(), controls.y() + controls.height());
    const qreal scale = fitting(screen->handle()->geometry().size(), layout);
    if (qFuzzyCompare(scale, applied_)) {
        return;
    }
    applied_ = scale;
    QHighDpiScaling::setScreenFactor(screen, scale);
}

} // namespace kormeth
