// Whether a window's frame stands centred on an area (the screen, or its
// owner window), for the placement tests of the dialogs.
#pragma once

#include <QRect>
#include <QString>
#include <QtTest>

#include <cstdlib>

namespace tolve::test {

// The frame is centred on `area` when their centres are at most half a pixel
// apart (an odd difference of widths cannot be halved).
inline void CentredOn(const QRect& frame, const QRect& area)
{
    const int dx = 2 * frame.x() + frame.width() - (2 * area.x() + area.width());
    const int dy = 2 * frame.y() + frame.height() - (2 * area.y() + area.height());
    QVERIFY2(std::abs(dx) <= 1 && std::abs(dy) <= 1,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 in area %5,%6 %7x%8")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
}

} // namespace tolve::test
