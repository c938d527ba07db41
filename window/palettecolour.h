// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formlayout.h"

#include <QColor>
#include <QPalette>

namespace kormeth {

// The system's "window background" is the background of text entry, which Qt
// calls Base; QPalette::Window is the face of dialogs, not this.
inline QColor resolveColour(layout::LayoutColour colour, const QPalette& palette)
{
    switch (colour) {
    case layout::LayoutColour::White:
        return QColor(255, 255, 255);
    case layout::LayoutColour::Blue:
        return QColor(0, 0, 255);
    case layout::LayoutColour::Red:
        return QColor(255, 0, 0);
    case layout::LayoutColour::WindowBackground:
        return palette.color(QPalette::Base);
    case layout::LayoutColour::WindowText:
        return palette.color(QPalette::Text);
    }
    return {};
}

} // namespace kormeth
