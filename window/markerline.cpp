#include "markerline.h"

#include <QPainter>

namespace kormeth {

namespace {

// Shifted half a pixel across its run onto the pixel centres, so a 3-pixel
// horizontal line covers exactly the row above, its own and the one below,
// and ends sharp on x2 without half-covered pixels.
QLineF throughPixelCentres(QLine line)
{
    const qreal across = 0.5;
    if (line.dy() == 0) {
        return QLineF(line).translated(0, across);
    }
    if (line.dx() == 0) {
        return QLineF(line).translated(across, 0);
    }
    return QLineF(line).translated(across, across);
}

} // namespace

MarkerLine::MarkerLine(QLine line, int width, QWidget* parent)
    : QWidget(parent), line_(line), width_(width)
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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), width_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(localLine());
}

} // namespace kormeth
