// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pressbutton.h"

#include "pressclock.h"

namespace kormeth {

// Holds the press clock during a release, since the base handler emits clicked and directly
// connected slots then read the held moment.
PressButton::PressButton(PressClock& clock, QWidget* parent) : QPushButton(parent), clock_(clock) {}

void PressButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Declared before the base call and destroyed after it.
    const PressClock::Hold pressEnded(clock_);
    QPushButton::mouseReleaseEvent(event);
}

void PressButton::keyReleaseEvent(QKeyEvent* event)
{
    const PressClock::Hold pressEnded(clock_);
    QPushButton::keyReleaseEvent(event);
}

} // namespace kormeth
