// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSizeF>

class QWidget;

namespace kormeth {

// In a browser the page is the screen, of whatever size the device has: the
// game is drawn at Qt's own scale factor for that screen, so that its whole
// layout is in view at one scale, as a phone's browser zooms out a page made
// for a desktop, and never larger than designed. It follows the page as it
// is resized or turned.
class PageScale : public QObject
{
public:
    explicit PageScale(QWidget& window);

    // The scale at which a layout of that size fits a page of that size.
    static qreal fitting(QSizeF page, QSizeF layout);

private:
    void fit();

    QWidget& window_;
    qreal applied_ = 1.0;
};

} // namespace kormeth
