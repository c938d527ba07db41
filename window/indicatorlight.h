// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formlayout.h"

#include <QWidget>

namespace kormeth {

// A round light: a circle as wide as the box's smaller side, centred, with a
// solid border and an opaque fill. A new fill only reaches the screen through
// commitFillNeedsRepaint(), so a colour set and replaced within one tick costs
// no repaint.
class IndicatorLight : public QWidget
{
    Q_OBJECT

public:
    IndicatorLight(layout::LayoutColour border, layout::LayoutColour fill, int borderWidth,
                   QWidget* parent = nullptr);

    void setFill(layout::LayoutColour fill) { fill_ = fill; }

    // Makes the latest fill the one painted. True when it differs from what
    // is on the screen, and the caller has to repaint the light.
    bool commitFillNeedsRepaint();
    QColor shownColour() const;

    bool isLit() const { return shownFill_ == layout::LayoutColour::Red; }

    // Where the border's centre line runs, for a box of the given size.
    static QRectF outline(QSizeF box, qreal borderWidth);

    // Lets assistive technology see a light as an indicator that is lit or
    // not. Once per application, before the first light is shown.
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::LayoutColour border_;
    layout::LayoutColour fill_;
    layout::LayoutColour shownFill_;
    int borderWidth_;
};

} // namespace kormeth
