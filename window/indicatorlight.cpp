// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "indicatorlight.h"

#include "palettecolour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

namespace kormeth {

namespace {

// Draws a round light and reports its state to assistive technology. A colour passes through two
// stages: setting it only stores it, and committing it copies it to the shown colour, which
// painting, isLit() and the accessible interface read, so what is spoken follows what was
// committed. Qt creates that interface through the factory installAccessibility() registers.
class AccessibleLight : public QAccessibleWidget
{
public:
    explicit AccessibleLight(IndicatorLight* light)
        : QAccessibleWidget(light, QAccessible::Indicator)
    {}

    QString text(QAccessible::Text kind) const override
    {
        // Both kinds carry the state word; other kinds, the name among them, go to the base class.
        if (kind == QAccessible::Description || kind == QAccessible::Value) {
            return light()->isLit() ? QStringLiteral("亮") : QStringLiteral("灭");
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = light()->isLit();
        return state;
    }

private:
    IndicatorLight* light() const { return static_cast<IndicatorLight*>(widget()); }
};

QAccessibleInterface* accessibleLightFactory(const QString&, QObject* object)
{
    auto* light = qobject_cast<IndicatorLight*>(object);
    // Null tells Qt this factory does not handle the object, so it can try others.
    return light != nullptr ? new AccessibleLight(light) : nullptr;
}

} // namespace

void IndicatorLight::installAccessibility()
{
    QAccessible::installFactory(accessibleLightFactory);
}

IndicatorLight::IndicatorLight(layout::LayoutColour border, layout::LayoutColour designedFill,
                               int borderWidth, QWidget* parent)
    : QWidget(parent), border_(border), designedFill_(designedFill), borderWidth_(borderWidth)
{}

bool IndicatorLight::commitColourNeedsRepaint()
{
    // Two empty optionals compare equal, so a light never given a colour asks for no repaint.
    if (colour_ == shownColour_) {
        return false;
    }
    const bool wasLit = isLit();
    shownColour_ = colour_;
    // Going from no colour to Unlit repaints, but isLit() stays false, so nothing is announced.
    if (wasLit != isLit()) {
        QAccessible::State changed;
        // The event's flags name which states changed, not their new values, so this is true when
        // the light goes out too.
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
        // Some screen readers, and a browser's, follow the words alone.
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    return true;
}

layout::LayoutColour IndicatorLight::fillFor(std::optional<LightColour> colour) const
{
    if (!colour) {
        return designedFill_;
    }
    return *colour == LightColour::Lit ? layout::LitFill : layout::UnlitFill;
}

QColor IndicatorLight::shownColour() const
{
    return resolveColour(fillFor(shownColour_), palette());
}

QRectF IndicatorLight::outline(QSizeF box, qreal borderWidth)
{
    const qreal diameter = std::min(box.width(), box.height());
    const QRectF circle((box.width() - diameter) / 2, (box.height() - diameter) / 2, diameter,
                        diameter);
    // Keep the whole border inside the circle.
    const qreal inset = borderWidth / 2;
    // The pen straddles its path, half on each side. A 40 by 30 box with a 2-pixel border gives a
    // 30-wide circle at (5, 0), drawn along a 28-wide one at (6, 1).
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
