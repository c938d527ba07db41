// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace kormeth {

class PressClock;

// A push button whose press counts from the moment it is let go, by mouse,
// touch or key, however long the button then takes to draw itself.
class PressButton final : public QPushButton
{
public:
    PressButton(PressClock& clock, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    PressClock& clock_;
};

} // namespace kormeth
