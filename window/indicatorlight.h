// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formlayout.h"
#include "lightcolour.h"

#include <QWidget>
#include <optional>

namespace kormeth {

// A round light: a circle as wide as the box's smaller side, centred, with a
// solid border and an opaque fill. It shows the fill it was designed with
// until a run first lights or darkens it. A new colour only reaches the
// screen through commitColourNeedsRepaint(), so one set and replaced within
// one tick costs no repaint.
class IndicatorLight : public QWidget
{
    Q_OBJECT

public:
    IndicatorLight(layout::LayoutColour border, layout::LayoutColour designedFill, int borderWidth,
                   QWidget* parent = nullptr);

    void setColour(LightColour colour) { colour_ = colour; }

    // Makes the latest colour the one painted. True when it differs from what
    // is on the screen, and the caller has to repaint the light.
    bool commitColourNeedsRepaint();
    bool isLit() const { return shownColour_ == LightColour::Lit; }
    // What the light paints now, in the window's palette.
    QColor shownColour() const;

    // Where the border's centre line runs, for a box of the given size.
    static QRectF outline(QSizeF box, qreal borderWidth);

    // Lets assistive technology see a light as an indicator that is lit or
    // not. Once per application, before the first light is shown.
    static void installAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    layout::LayoutColour fillFor(std::optional<LightColour> colour) const;

    layout::LayoutColour border_;
    layout::LayoutColour designedFill_;
    int borderWidth_;
    std::optional<LightColour> colour_;
    std::optional<LightColour> shownColour_;
};

} // namespace kormeth
