// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formlayout.h"
#include "palettecolour.h"

#include <QWidget>

namespace kormeth {

// The window's caption, face, font and restored place from the layout.
inline void setUpForm(QWidget& form, const layout::WindowLayout& designed)
{
    form.setObjectName(QString::fromLatin1(designed.objectName));
    form.setWindowTitle(QString::fromUtf8(designed.caption));
    form.setFont(designed.font.toFont());
    // Only the window's own face is fixed; every other role keeps following
    // the system's colour scheme.
    QPalette background;
    background.setColor(QPalette::Window, resolveColour(designed.background, background));
    form.setPalette(background);
    form.setAutoFillBackground(true);
    const QRect restored = designed.restoredClientArea.toPixels();
    form.move(restored.topLeft());
    form.resize(restored.size());
}

// A text box or button with its name, place, font and text from the layout.
template <typename Control>
Control* placeControl(Control* control, const layout::ControlLayout& designed)
{
    control->setObjectName(QString::fromLatin1(designed.objectName));
    control->setGeometry(designed.box.toPixels());
    control->setFont(designed.font.toFont());
    control->setText(QString::fromUtf8(designed.text));
    return control;
}

} // namespace kormeth
