// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace kormeth {

void installFontSubstitutes()
{
    // A Song (serif) face.
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("Noto Sans CJK SC")});
    // A plain sans.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {QStringLiteral("Microsoft YaHei"),
                                                            QStringLiteral("Noto Sans CJK SC"),
                                                            QStringLiteral("WenQuanYi Micro Hei"),
                                                            QStringLiteral("Droid Sans Fallback")});
    // A heavy display face: the heaviest sans that may be installed comes first.
    QFont::insertSubstitutions(
        QStringLiteral("华文琥珀"),
        {QStringLiteral("STHupo"), QStringLiteral("Noto Sans CJK SC Black"),
         QStringLiteral("Noto Sans CJK SC Heavy"), QStringLiteral("Noto Sans CJK SC"),
         QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Droid Sans Fallback")});
}

} // namespace kormeth
