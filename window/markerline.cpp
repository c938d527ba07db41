// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "markerline.h"

#include "palettecolour.h"

#include <QPainter>
#include <cmath>

namespace kormeth {

namespace {

// Shifted half a pixel down onto the pixel centres, so a 3-pixel line covers
// exactly the row above, its own and the one below, and ends sharp on x2
// without half-covered pixels.
QLineF throughPixelCentres(QLine line)
{
    return QLineF(line).translated(0, 0.5);
}

QRectF snappedToDevicePixels(const QRectF& rect, qreal ratio)
{
    const auto snap = [ratio](qreal logical) { return std::round(logical * ratio) / ratio; };
    return QRectF(QPointF(snap(rect.left()), snap(rect.top())),
                  QPointF(snap(rect.right()), snap(rect.bottom())));
}

} // namespace

MarkerLine::MarkerLine(QLine line, int width, layout::LayoutColour colour, QWidget* parent)
    : QWidget(parent), line_(line), width_(width), colour_(colour)
{
    const QLineF centre = throughPixelCentres(line);
    const qreal half = width / 2.0;
    setGeometry(QRectF(centre.p1(), centre.p2())
                    .normalized()
                    .adjusted(-half, -half, half, half)
                    .toAlignedRect());
}

QLineF MarkerLine::localLine() const
{
    return throughPixelCentres(line_).translated(-QPointF(pos()));
}

void MarkerLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor colour = resolveColour(colour_, palette());
    const QLineF line = localLine();
    // The band the pen covers, its edges on whole device pixels, so the line
    // stays sharp at 125 % and 150 % as at 100 %.
    const qreal half = width_ / 2.0;
    const QRectF band = QRectF(line.p1(), line.p2()).normalized().adjusted(0, -half, 0, half);
    // Snapped where the window's device pixels lie, since this widget's own
    // origin need not fall on one.
    const QPointF origin = mapTo(window(), QPoint(0, 0));
    painter.fillRect(
        snappedToDevicePixels(band.translated(origin), devicePixelRatioF()).translated(-origin),
        colour);
}

} // namespace kormeth
