#include "indicatorlight.h"

#include "palettecolour.h"

#include <QPainter>
#include <algorithm>

namespace kormeth {

IndicatorLight::IndicatorLight(layout::LayoutColour border, layout::LayoutColour fill,
                               int borderWidth, QWidget* parent)
    : QWidget(parent), border_(border), fill_(fill), shownFill_(fill), borderWidth_(borderWidth)
{}

bool IndicatorLight::present()
{
    if (fill_ == shownFill_) {
        return false;
    }
    shownFill_ = fill_;
    return true;
}

QColor IndicatorLight::shownColour() const
{
    return resolveColour(shownFill_, palette());
}

QRectF IndicatorLight::outline(QSizeF box, qreal borderWidth)
{
    const qreal diameter = std::min(box.width(), box.height());
    const QRectF circle((box.width() - diameter) / 2, (box.height() - diameter) / 2, diameter,
                        diameter);
    // Keep the whole border inside the circle.
    const qreal inset = borderWidth / 2;
    return circle.adjusted(inset, inset, -inset, -inset);
}

void IndicatorLight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(resolveColour(border_, palette()), borderWidth_);
    painter.setPen(pen);
    painter.setBrush(shownColour());
    painter.drawEllipse(outline(size(), borderWidth_));
}

} // namespace kormeth
