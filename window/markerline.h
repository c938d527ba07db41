// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formlayout.h"

#include <QLine>
#include <QWidget>

namespace kormeth {

// A solid level line in one of the layout's colours. The widget covers just
// the line, placed so that the line runs through the given pixel centres.
class MarkerLine : public QWidget
{
    Q_OBJECT

public:
    MarkerLine(QLine line, int width, layout::LayoutColour colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineF localLine() const;

    QLine line_;
    int width_;
    layout::LayoutColour colour_;
};

} // namespace kormeth
