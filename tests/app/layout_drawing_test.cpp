// The drawing without a window: transform, clipping, arcs and chords, dash
// pattern, drawing order, north arrow and leg numbers, on a recording surface.

#include <QtTest>

#include <cmath>

#include "app/layout_drawing.h"
#include "app_test_support.h"
#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "model/project_file.h"
#include "model/settings.h"
#include "roundabout/roundabout.h"

using namespace tolve;
using tolve::test::RecordingSurface;
using Kind = RecordingSurface::Kind;

namespace {

// Drives LayoutDrawing against a RecordingSurface, which keeps every Line, Circle and Text call
// with its device coordinates, colour, style and width, so each test inspects what would be drawn
// without any window. The View helper builds a drawing at a chosen scale and north direction, and
// At turns surface points back into world points for the default view. The project tests load
// sample files through RoundaboutClass and generate their geometry before drawing. Canvas is the
// surface side in twips: at 1:1000 one world metre is 56.7 twips, so the 56700-twip canvas spans
// 1000 m and its centre, 28350, shows the world origin.
constexpr double Canvas = 56700;

// A drawing at scale 1:n, north direction d, on the 1 m canvas.
struct View {
    // Declared before drawing, so it is constructed first and destroyed last, and it stays alive
    // for as long as drawing holds its address.
    SettingsClass settings;
    LayoutDrawing drawing;
    // The defaults give 1:1000 with north up, the view that every hard-coded twip value in this
    // file (and the At helper) assumes.
    View(double n = 1000, double d = 0)
    {
        settings.ViewSettings()->SetScaleFactor(n);
        settings.ViewSettings()->SetDirection(d);
        drawing.SetSettings(&settings);
    }
};

// The world point that lands on surface point (x, y) at 1:1000, north up.
PointRecord At(double x, double y) { return {x / 56.7 - 500, 500 - y / 56.7, 0}; }

// The tolerance is absolute, so callers pass tighter values for world-metre round trips and looser
// ones for twip results.
bool Near(double a, double b, double tol = 1e-6) { return std::abs(a - b) <= tol; }

// A project read from a file with its layout generated.
std::unique_ptr<RoundaboutClass> LoadProject(const std::filesystem::path& file, SettingsClass& settings)
{
    // The settings are attached before Load so the file read can fill them, and leg intersections
    // are computed before the geometry is generated, so the returned roundabout is ready to draw.
    auto r = std::make_unique<RoundaboutClass>();
    r->SetSettings(&settings);
    ProjectFile::Load(file, r->RoundaboutData(), settings);
    r->CalcLegIntersectPoints();
    r->GenerateRoundaboutGeometry();
    return r;
}

} // namespace

// Each slot builds its own View or project and its own surface, so no state passes from one test
// to the next.
class LayoutDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void transformKeepsTheOriginAtTheCentre_data()
    {
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("d");
        // The rows cover north up, a quarter turn and an arbitrary angle at three scales, because
        // the origin must stay at the centre whatever the rotation or zoom.
        QTest::newRow("1:1000 north up") << 1000.0 << 0.0;
        QTest::newRow("1:250 north right") << 250.0 << HalfPi;
        QTest::newRow("1:5000 turned 1 rad") << 5000.0 << 1.0;
    }
    void transformKeepsTheOriginAtTheCentre()
    {
        QFETCH(double, n);
        QFETCH(double, d);
        View v(n, d);
        RecordingSurface s;
        const PointRecord c = v.drawing.WorldToDevice({0, 0, 0}, s);
        QVERIFY(Near(c.X, Canvas / 2) && Near(c.Y, Canvas / 2));
        // This is the inverse mapping: the canvas centre must come back as the world origin.
        const PointRecord o = v.drawing.DeviceToWorld({Canvas / 2, Canvas / 2, 0}, s);
        QVERIFY(Near(o.X, 0) && Near(o.Y, 0));
        // Round trip of an ordinary point.
        const PointRecord p{-37.25, 12.5, 0};
        // The round trip is judged in metres with 1e-9, so any asymmetry between the two
        // transforms shows up.
        const PointRecord back = v.drawing.DeviceToWorld(v.drawing.WorldToDevice(p, s), s);
        QVERIFY(Near(back.X, p.X, 1e-9) && Near(back.Y, p.Y, 1e-9));
    }

    void transformPlacesPointsByScaleAndNorth()
    {
        RecordingSurface s;
        View up(1000, 0);
        // Worked example at 1:1000 with north up: x = 28350 + 10·56.7 = 28917 and y = 28350 −
        // 20·56.7 = 27216, because device y grows downward while world north points up.
        const PointRecord p = up.drawing.WorldToDevice({10, 20, 0}, s);
        QVERIFY(Near(p.X, Canvas / 2 + 567, 1e-9));
        QVERIFY(Near(p.Y, Canvas / 2 - 1134, 1e-9));

        View right(1000, HalfPi);
        // With the direction at π/2, world north (0, 10) lands 567 twips to the right of the
        // centre, and east (10, 0) lands 567 twips below it.
        const PointRecord north = right.drawing.WorldToDevice({0, 10, 0}, s);
        QVERIFY(Near(north.X, Canvas / 2 + 567, 1e-6) && Near(north.Y, Canvas / 2, 1e-6));
        const PointRecord east = right.drawing.WorldToDevice({10, 0, 0}, s);
        QVERIFY(Near(east.X, Canvas / 2, 1e-6) && Near(east.Y, Canvas / 2 + 567, 1e-6));

        // 250 twips at 1:1000 is 250·1000/56700 ≈ 4.409 m, and one metre is 56.7 twips.
        QVERIFY(Near(up.drawing.DeviceToWorldLength(250, s), 250.0 * 1000 / 56700, 1e-12));
        QVERIFY(Near(up.drawing.WorldToDeviceLength(1, s), 56.7, 1e-12));
    }

    void scaleOfZeroOrLessDrawsAtOneToOne()
    {
        RecordingSurface s;
        // Zero and negative scales both fall back to 1:1, so 0.1 m lands 0.1·56700 = 5670 twips
        // right of the centre and no result becomes infinite.
        for (double n : {0.0, -5.0}) {
            View v(n, 0);
            QCOMPARE(v.drawing.ScaleFactor(), 1.0);
            const PointRecord p = v.drawing.WorldToDevice({0.1, 0, 0}, s);
            QVERIFY(std::isfinite(p.X) && Near(p.X, Canvas / 2 + 5670, 1e-6));
            QVERIFY(std::isfinite(v.drawing.WorldToDeviceLength(1, s)));
        }
    }

    void rotatedBearingToAngle_data()
    {
        QTest::addColumn<double>("bearing");
        QTest::addColumn<double>("direction");
        QTest::addColumn<double>("angle");
        // Angles are counter-clockwise from east, with north at π/2. Every row fits π/2 − bearing
        // − direction wrapped into [0, 2π). South gives −π/2, reported as 3π/2, and a full turn
        // reads the same as north.
        QTest::newRow("north") << 0.0 << 0.0 << HalfPi;
        QTest::newRow("south") << Pi << 0.0 << 3 * HalfPi;
        QTest::newRow("full turn") << TwoPi << 0.0 << HalfPi;
        QTest::newRow("east") << HalfPi << 0.0 << 0.0;
        QTest::newRow("north turned right") << 0.0 << HalfPi << 0.0;
    }
    void rotatedBearingToAngle()
    {
        QFETCH(double, bearing);
        QFETCH(double, direction);
        QFETCH(double, angle);
        QVERIFY(Near(LayoutDrawing::RotatedBearingToAngle(bearing, direction), angle, 1e-12));
    }

    void regionsOfTheGrid_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("region");
        // The nine regions are numbered row by row from the top left, and region 5 is the 1000 by
        // 1000 rectangle. The last two rows show that points on an edge or corner count as inside.
        QTest::newRow("above left") << -10.0 << -10.0 << 1;
        QTest::newRow("above") << 500.0 << -10.0 << 2;
        QTest::newRow("above right") << 1010.0 << -10.0 << 3;
        QTest::newRow("left") << -10.0 << 500.0 << 4;
        QTest::newRow("inside") << 500.0 << 500.0 << 5;
        QTest::newRow("right") << 1010.0 << 500.0 << 6;
        QTest::newRow("below left") << -10.0 << 1010.0 << 7;
        QTest::newRow("below") << 500.0 << 1010.0 << 8;
        QTest::newRow("below right") << 1010.0 << 1010.0 << 9;
        QTest::newRow("on the left edge") << 0.0 << 500.0 << 5;
        QTest::newRow("on the bottom-right corner") << 1000.0 << 1000.0 << 5;
    }
    void regionsOfTheGrid()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, region);
        QCOMPARE(LayoutDrawing::Region(x, y, 1000, 1000), region);
    }

    void clipping_data()
    {
        // Surface points of the ends; expected drawn ends, or none.
        QTest::addColumn<QPointF>("p");
        // Each row gives the two surface ends, whether any line survives, and the expected drawn
        // ends a and b. Rows that draw nothing leave a and b empty.
        QTest::addColumn<QPointF>("q");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        const double w = Canvas;
        QTest::newRow("inside") << QPointF(100, 200) << QPointF(3000, 4000) << true << QPointF(100, 200)
                                << QPointF(3000, 4000);
        // When both ends lie beyond the same side (the left column, the top row, the bottom row or
        // the right column), as in this row and the next four, the line is dropped whole.
        QTest::newRow("both in 1") << QPointF(-100, -200) << QPointF(-300, -50) << false << QPointF() << QPointF();
        QTest::newRow("1 and 4") << QPointF(-100, -200) << QPointF(-300, 500) << false << QPointF() << QPointF();
        QTest::newRow("7 and 8") << QPointF(-100, w + 10) << QPointF(500, w + 20) << false << QPointF() << QPointF();
        QTest::newRow("3 and 9") << QPointF(w + 5, -5) << QPointF(w + 50, w + 50) << false << QPointF() << QPointF();
        QTest::newRow("1 and 3") << QPointF(-5, -5) << QPointF(w + 5, -50) << false << QPointF() << QPointF();
        QTest::newRow("4 to 6") << QPointF(-1000, 20000) << QPointF(w + 1000, 20000) << true << QPointF(0, 20000)
                                << QPointF(w, 20000);
        // Worked example: the line has slope 1, y = x + 1000. It enters at x = 0, y = 1000 and
        // leaves where y = w, at x = w − 1000, so both ends are cut.
        QTest::newRow("1 to 9 diagonal") << QPointF(-2000, -1000) << QPointF(w + 1000, w + 2000) << true
                                         << QPointF(0, 1000) << QPointF(w - 1000, w);
        QTest::newRow("5 to 8") << QPointF(1000, 1000) << QPointF(1000, w + 5000) << true << QPointF(1000, 1000)
                                << QPointF(1000, w);
        // Only the end outside the surface moves. An end lying exactly on an edge is already in
        // region 5 and is kept as given.
        QTest::newRow("4 to 5") << QPointF(-5000, 3000) << QPointF(7000, 3000) << true << QPointF(0, 3000)
                                << QPointF(7000, 3000);
        QTest::newRow("end on an edge") << QPointF(0, 3000) << QPointF(7000, 3000) << true << QPointF(0, 3000)
                                        << QPointF(7000, 3000);
    }
    void clipping()
    {
        QFETCH(QPointF, p);
        QFETCH(QPointF, q);
        QFETCH(bool, drawn);
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        View v;
        RecordingSurface s;
        // The ends pass through At, which only holds for the default 1:1000 north-up View. Colour
        // 4, style 1 and width 2 must reach the surface unchanged.
        v.drawing.DrawLine(s, At(p.x(), p.y()), At(q.x(), q.y()), 4, 1, 2);
        const auto lines = s.Of(Kind::Line);
        if (!drawn) {
            QVERIFY(lines.empty());
            return;
        }
        QCOMPARE(lines.size(), std::size_t(1));
        QVERIFY2(Near(lines[0].x1, a.x(), 1e-6) && Near(lines[0].y1, a.y(), 1e-6),
                 qPrintable(QString("start %1 %2").arg(lines[0].x1).arg(lines[0].y1)));
        QVERIFY2(Near(lines[0].x2, b.x(), 1e-6) && Near(lines[0].y2, b.y(), 1e-6),
                 qPrintable(QString("end %1 %2").arg(lines[0].x2).arg(lines[0].y2)));
        QCOMPARE(lines[0].color, int16_t(4));
        QCOMPARE(lines[0].style, int16_t(1));
        QCOMPARE(lines[0].width, int16_t(2));
    }

    void zoomedFarInEveryDrawnLineEndsOnTheSurface()
    {
        // At 1:1 the canvas shows 1 m; long lines through it are cut to it.
        View v(1, 0.3);
        RecordingSurface s;
        // Fifty lines, each about 700 m long, run through the same on-surface point with bearings
        // stepped by 0.37 rad. Clipping alone must bring their ends into 0..Canvas on a surface
        // that shows 1 m.
        for (int i = 0; i < 50; ++i) {
            const double b = i * 0.37;
            const PointRecord p = Geometry::GetPointAtBearing({0.1, -0.2, 0}, 400, b);
            // Through a point on the surface, out to both sides.
            const PointRecord q = Geometry::GetPointAtBearing({0.1, -0.2, 0}, 300 + i, b + Pi);
            v.drawing.DrawLine(s, p, q, 0, 0, 1);
        }
        QVERIFY(!s.calls.empty());
        // Every recorded call of any kind is checked, with 1e-6 twip of slack for rounding at the
        // edges.
        for (const auto& c : s.calls) {
            for (double value : {c.x1, c.y1, c.x2, c.y2}) {
                QVERIFY2(value >= -1e-6 && value <= Canvas + 1e-6, qPrintable(QString::number(value)));
            }
        }
    }

    void wellPlacedCirclesGoToTheCirclePrimitive()
    {
        View v;
        RecordingSurface s;
        // Radius 1000 twips about the canvas centre.
        v.drawing.DrawArc(s, {0, 0, 0}, 1000 / 56.7, TwoPi, 0, 2, 0, 1);
        // A large circle whose left and top extremes lie in the middle half.
        v.drawing.DrawArc(s, At(40000, 40000), 20000 / 56.7, TwoPi, 0, 2, 0, 1);
        const auto circles = s.Of(Kind::Circle);
        QCOMPARE(circles.size(), std::size_t(2));
        QVERIFY(Near(circles[0].radius, 1000, 1e-6));
        // A start angle equal to the end angle marks a whole circle.
        QVERIFY(Near(circles[0].start, circles[0].end, 1e-12));  // whole circle
        QVERIFY(s.Of(Kind::Line).empty());

        // A circle ten surfaces across with its extremes off the surface.
        RecordingSurface far;
        // The radius here is 5·Canvas twips, so all four extremes lie off the surface. Such a
        // circle must not reach the circle primitive, whatever else gets drawn for it.
        v.drawing.DrawArc(far, At(Canvas / 2, Canvas / 2), 5 * Canvas / 56.7, TwoPi, 0, 2, 0, 1);
        QVERIFY(far.Of(Kind::Circle).empty());
    }

    void circlePrimitiveAnglesFollowTheArcAndTheNorthDirection()
    {
        View v(1000, HalfPi);
        RecordingSurface s;
        // The arc from bearing 0 clockwise to pi/2 (S = pi/2, E = 0).
        v.drawing.DrawArc(s, {0, 0, 0}, 10, HalfPi, 0, 1, 0, 1);
        const auto c = s.Of(Kind::Circle).at(0);
        QVERIFY(Near(c.start, LayoutDrawing::RotatedBearingToAngle(HalfPi, HalfPi)));
        QVERIFY(Near(c.end, LayoutDrawing::RotatedBearingToAngle(0, HalfPi)));
    }

    void chordCounts_data()
    {
        QTest::addColumn<double>("S");
        QTest::addColumn<double>("E");
        QTest::addColumn<int>("chords");
        // The counts are checked for three radii spanning four orders of magnitude, so the chord
        // count depends only on the span, not the size.
        QTest::newRow("full circle") << TwoPi << 0.0 << 1024;
        QTest::newRow("quarter circle") << HalfPi << 0.0 << 256;
        QTest::newRow("0.8 rad") << 1.8 << 1.0 << 128;
        // Here S − E = 0.8 − 2π, which wrapped into a positive turn is 0.8 rad. The arc crosses
        // north yet gets the same 128 chords as the 1.8 to 1.0 row.
        QTest::newRow("0.8 rad across north") << 0.3 << 0.3 - 0.8 + TwoPi << 128;
        // Read with the first row, this shows that a 2π span is kept as a full turn while a zero
        // span gives no chords.
        QTest::newRow("equal ends") << 1.0 << 1.0 << 0;
    }
    void chordCounts()
    {
        QFETCH(double, S);
        QFETCH(double, E);
        QFETCH(int, chords);
        for (double radius : {2.0, 150.0, 40000.0}) {
            const PointRecord c{12, -7, 0};
            const auto list = LayoutDrawing::ArcChords(c, radius, S, E);
            QCOMPARE(static_cast<int>(list.size()), chords);
            if (list.empty()) {
                continue;
            }
            // A continuous chain from the S end to the E end.
            const PointRecord sp = Geometry::GetPointAtBearing(c, radius, S);
            const PointRecord ep = Geometry::GetPointAtBearing(c, radius, E);
            // The tolerance scales with the radius, so the 40000 m arc is judged relative to its
            // size.
            const double tol = 1e-9 * radius;
            QVERIFY(Near(list.front().first.X, sp.X, tol) && Near(list.front().first.Y, sp.Y, tol));
            QVERIFY(Near(list.back().second.X, ep.X, tol) && Near(list.back().second.Y, ep.Y, tol));
            for (std::size_t i = 1; i < list.size(); ++i) {
                QVERIFY(Near(list[i].first.X, list[i - 1].second.X, tol));
                QVERIFY(Near(list[i].first.Y, list[i - 1].second.Y, tol));
            }
        }
        // A zero radius yields no chords even for a full turn.
        QVERIFY(LayoutDrawing::ArcChords({0, 0, 0}, 0, TwoPi, 0).empty());
    }

    void dashesRunOnAcrossChordJoints()
    {
        // Chords of 5 and 5 at a right angle, dash 3, gap 1.
        const std::vector<std::pair<PointRecord, PointRecord>> chain = {{{0, 0, 0}, {5, 0, 0}},
                                                                         {{5, 0, 0}, {5, 5, 0}}};
        // Trace: the dash runs 0→3, the gap 3→4, and the next dash 4→5 continues onto the second
        // chord to (5, 2), making 1 + 2 = 3. The gap then covers 2→3, and the last dash 3→5 is cut
        // short by the chain's end.
        const auto pieces = LayoutDrawing::DashPieces(chain, 3, 1);
        const double expected[][4] = {{0, 0, 3, 0}, {4, 0, 5, 0}, {5, 0, 5, 2}, {5, 3, 5, 5}};
        QCOMPARE(pieces.size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i) {
            QVERIFY(Near(pieces[i].first.X, expected[i][0], 1e-9) && Near(pieces[i].first.Y, expected[i][1], 1e-9));
            QVERIFY(Near(pieces[i].second.X, expected[i][2], 1e-9) &&
                    Near(pieces[i].second.Y, expected[i][3], 1e-9));
        }
        // An empty chain gives no pieces.
        QVERIFY(LayoutDrawing::DashPieces({}, 3, 1).empty());
    }

    void dashedFullCircleAsChordsKeepsItsPattern()
    {
        // At 1:1000 a dash is 300 twips (5.29 m), a gap 100 twips (1.76 m).
        View v;
        RecordingSurface s;
        // The dash and gap lengths are converted from twips to metres at 1:1000, the View default.
        const double dash = 300 / 56.7;
        const double gap = 100 / 56.7;
        const PointRecord centre{0, 0, 0};
        const double radius = 40.0;
        // The call asks for colour 9 with style 1 and width 2, and the pieces must come back in
        // colour 9.
        v.drawing.DrawArcAsLines(s, centre, radius, TwoPi, 0, 9, 1, 2);
        const auto lines = s.Of(Kind::Line);
        for (const auto& l : lines) {
            QCOMPARE(l.style, int16_t(0));  // dashes are drawn solid
            QCOMPARE(l.color, int16_t(9));
        }
        // Group the pieces into dashes: a piece that starts where the last
        // ended continues the dash.
        std::vector<double> dashes{0};
        std::vector<double> gaps;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                // The jump is measured in twips. Anything above 1e-6 separates two dashes, and
                // dividing by 56.7 turns it into metres at 1:1000.
                const double jump = std::hypot(lines[i].x1 - lines[i - 1].x2, lines[i].y1 - lines[i - 1].y2);
                if (jump > 1e-6) {
                    gaps.push_back(jump / 56.7);
                    dashes.push_back(0);
                }
            }
            dashes.back() += std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1) / 56.7;
        }
        // Every dash but the last is a whole dash, every gap a whole gap
        // (chord-straight, so a hair shorter), the pattern beginning at S.
        for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
            QVERIFY2(Near(dashes[i], dash, 1e-3), qPrintable(QString::number(dashes[i])));
        }
        // The last dash may be cut short where the circle closes on its start.
        QVERIFY(dashes.back() <= dash + 1e-6);
        for (double g : gaps) {
            QVERIFY2(Near(g, gap, 1e-3), qPrintable(QString::number(g)));
        }
        const PointRecord start = v.drawing.WorldToDevice(Geometry::GetPointAtBearing(centre, radius, TwoPi), s);
        QVERIFY(Near(lines.front().x1, start.X, 1e-6) && Near(lines.front().y1, start.Y, 1e-6));
        // Worked example: the circumference is 2π·40 ≈ 251.33 m and one pattern is 5.291 + 1.764 ≈
        // 7.055 m, giving 35.6 patterns. So whole = 35, expecting 35 full dashes plus a cut 36th
        // of about 4.4 m; 35 is also accepted.
        const std::size_t whole = static_cast<std::size_t>(2 * Pi * radius / (dash + gap));
        QVERIFY(dashes.size() == whole + 1 || dashes.size() == whole);
    }

    void drawingOrderLayoutThenPathsByTypeThenArrowAndNumbers()
    {
        SettingsClass settings;
        // The test paths are added after the layout is generated, so the layout itself is
        // unchanged.
        auto r = LoadProject(tolve::test::SourceData("sample.rnd"), settings);
        // Paths of the three types, stored so that the lists interleave in
        // their creation; each path is one straight in its type's colour.
        struct P {
            VehiclePathListClass* list;
            int16_t color;
        };
        RoundaboutVPathClass& store = r->RoundaboutVPath();
        // The creation order interleaves the three lists, with colour 13 for SIOL, 9 for CAL and
        // 11 for SIIL.
        const P order[] = {{&store.SIOLVPathList(), 13}, {&store.CALVPathList(), 9}, {&store.SIILVPathList(), 11},
                           {&store.CALVPathList(), 9},   {&store.SIOLVPathList(), 13}, {&store.SIILVPathList(), 11}};
        for (const P& p : order) {
            p.list->AddVPath();
            // NoOfVPaths serves as the 1-based index of the path just added, and ArcEdge(1) as
            // that of its first edge.
            EdgeListClass& seg = p.list->VPath(p.list->NoOfVPaths())->CirSegments();
            seg.AddArcEdge();
            ArcEdgeClass* e = seg.ArcEdge(1);
            // StraightRadius makes the edge a straight from x = −5 to 5, so it is 10 m long. The
            // loop below uses that length to tell path lines from the layout's own lines.
            e->SetRadius(StraightRadius);
            e->StartPoint().SetX(-5);
            e->EndPoint().SetX(5);
            e->SetColor(p.color);
        }
        LayoutDrawing drawing;
        drawing.SetSettings(&settings);
        RecordingSurface s;
        drawing.DrawRoundabout(s, *r);

        // The first call draws the layout's centre island; paths in colours
        // 9, 9, 11, 11, 13, 13; then five grey arrow lines; then the numbers.
        std::vector<int16_t> pathColours;
        std::size_t firstPath = 0, lastPath = 0, firstArrow = 0, firstText = 0;
        for (std::size_t i = 0; i < s.calls.size(); ++i) {
            const auto& c = s.calls[i];
            // A path line is recognised by its type colour, solid style and a horizontal span
            // equal to 10 m in twips.
            if (c.kind == Kind::Line && (c.color == 9 || c.color == 11 || c.color == 13) && c.style == 0 &&
                Near(std::abs(c.x2 - c.x1), drawing.WorldToDeviceLength(10, s), 1e-6)) {
                pathColours.push_back(c.color);
                // firstPath keeps the first matching index. If it stayed 0, the > 0 check below
                // would fail, which also asserts that the layout drew something before any path.
                firstPath = firstPath ? firstPath : i;
                lastPath = i;
            }
            if (c.kind == Kind::Line && c.color == 8 && !firstArrow) {
                firstArrow = i;
            }
            if (c.kind == Kind::Text && !firstText) {
                firstText = i;
            }
        }
        // The paths come out grouped by type, colours 9, 11 then 13, whatever order they were
        // created in.
        QCOMPARE(pathColours, (std::vector<int16_t>{9, 9, 11, 11, 13, 13}));
        QVERIFY(firstPath > 0);
        QVERIFY(firstArrow > lastPath);
        QVERIFY(firstText > firstArrow);
    }

    void legNumbersSitBeyondTheRing()
    {
        SettingsClass settings;
        // The ten-leg stress project should yield exactly one label per leg.
        auto r = LoadProject(tolve::test::TestData("stress_10_legs.rnd"), settings);
        LayoutDrawing drawing;
        drawing.SetSettings(&settings);
        RecordingSurface s;
        drawing.DrawLegNumbers(s, *r);
        const auto texts = s.Of(Kind::Text);
        QCOMPARE(texts.size(), std::size_t(10));
        const CentreAreaClass& centre = r->RoundaboutData().CentreArea();
        // This is the 250-twip label offset expressed in metres at the drawing's current scale.
        const double off = drawing.DeviceToWorldLength(250, s);
        // The ring lies one offset beyond the island plus the circulating width. Stepping a
        // further offset along its tangent puts the label hypot(ring, off) from the origin.
        const double ring = centre.CentreIslandRadius() + centre.CirculatingRoadWidth() + off;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts[i].text, std::to_string(i + 1));
            QCOMPARE(texts[i].font, std::string("Courier New"));
            QCOMPARE(texts[i].fontSize, 10.0);
            QVERIFY(!texts[i].transparent);
            // Centred on the label point, 250 twips along the ring's tangent
            // from the crossing.
            const PointRecord label = drawing.DeviceToWorld(
                {texts[i].x1 + 50.0 * texts[i].text.size(), texts[i].y1 + 100, 0}, s);
            // Text is recorded by its top-left corner. Adding 50 twips per character and 100 down
            // recovers its centre, the same box the centred text mode test measures.
            QVERIFY2(Near(std::hypot(label.X, label.Y), std::hypot(ring, off), 1e-6),
                     qPrintable(QString::number(std::hypot(label.X, label.Y))));
        }
    }

    void legNumbersSkipLegsWithoutACarriageway()
    {
        SettingsClass settings;
        auto r = LoadProject(tolve::test::SourceData("sample.rnd"), settings);
        const int16_t legs = r->RoundaboutData().NoOfLegs();
        QVERIFY(legs >= 3);
        // A leg of type 0 gets no number. The others keep their leg indices, so the first label
        // reads "2".
        r->RoundaboutData().Leg(1)->SetLegType(0);
        LayoutDrawing drawing;
        drawing.SetSettings(&settings);
        RecordingSurface s;
        drawing.DrawLegNumbers(s, *r);
        const auto texts = s.Of(Kind::Text);
        QCOMPARE(static_cast<int>(texts.size()), legs - 1);
        QCOMPARE(texts.front().text, std::string("2"));
    }

    void switchesOffDrawNeitherArrowNorNumbers()
    {
        SettingsClass settings;
        auto r = LoadProject(tolve::test::SourceData("sample.rnd"), settings);
        // With both switches off the layout is still drawn, but there is no text and no line in
        // the arrow's colour 8.
        settings.ViewSettings()->SetShowNorth(false);
        settings.ViewSettings()->SetShowLegNumbers(false);
        LayoutDrawing drawing;
        drawing.SetSettings(&settings);
        RecordingSurface s;
        drawing.DrawRoundabout(s, *r);
        QVERIFY(!s.calls.empty());
        QVERIFY(s.Of(Kind::Text).empty());
        for (const auto& c : s.Of(Kind::Line)) {
            QVERIFY(c.color != 8);
        }
    }

    void northArrowTurnsWithTheView()
    {
        View v(1000, HalfPi);
        RecordingSurface s;
        // The arrow is anchored at the world origin, so its lines are measured from the canvas
        // centre.
        v.drawing.DrawNorthArrow({0, 0, 0}, s);
        const auto lines = s.Of(Kind::Line);
        QCOMPARE(lines.size(), std::size_t(5));
        for (const auto& l : lines) {
            QCOMPARE(l.color, int16_t(8));
        }
        // Shaft from the head's base (100 twips) to the tail (300 twips the
        // other way): with north to the right the tail lies to the left.
        QVERIFY(Near(lines[0].x1, Canvas / 2 + 100, 1e-6) && Near(lines[0].y1, Canvas / 2, 1e-6));
        QVERIFY(Near(lines[0].x2, Canvas / 2 - 300, 1e-6) && Near(lines[0].y2, Canvas / 2, 1e-6));
        // The tip is 300 twips to the right.
        QVERIFY(Near(lines[2].x1, Canvas / 2 + 300, 1e-6));
    }

    void textModesPlaceTheText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // For "abc" the text box is 300 by 200 twips. Mode −1 puts the top-left corner on the
        // point, 0 shifts it back by half the box, and 1 by the whole box.
        QTest::newRow("top-left on the point") << -1 << 0.0 << 0.0;
        QTest::newRow("centred") << 0 << -150.0 << -100.0;
        QTest::newRow("bottom-right on the point") << 1 << -300.0 << -200.0;
    }
    void textModesPlaceTheText()
    {
        QFETCH(int, mode);
        QFETCH(double, dx);
        QFETCH(double, dy);
        View v;
        RecordingSurface s;
        // The same mode is passed for both axes, so each row moves the box horizontally and
        // vertically together.
        v.drawing.DrawText(s, {0, 0, 0}, "abc", mode, mode);
        const auto t = s.Of(Kind::Text).at(0);
        QVERIFY(Near(t.x1, Canvas / 2 + dx) && Near(t.y1, Canvas / 2 + dy));
    }
};

// No window is opened in this file, so the test runs without creating an application object.
QTEST_APPLESS_MAIN(LayoutDrawingTest)
#include "layout_drawing_test.moc"
