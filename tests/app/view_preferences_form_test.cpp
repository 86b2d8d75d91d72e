// The view preferences dialog: the accepted and refused scales and
// directions, texts that are not numbers, the north direction handed back
// within [0, 2 pi), the arrow preview, OK, Cancel and the title-bar button.

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

#include "app/view_preferences_form.h"
#include "app_test_support.h"
#include "geometry/constants.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::RunShown;

namespace {

// Focus is given before the text changes so that the later move of focus to another field counts
// as leaving this one, and the tests rely on that leave to commit the typed value.
void Type(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->setText(text);
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name without that suffix.
class ViewPreferencesFormTest : public QObject {
    Q_OBJECT
private slots:
    // Scales from 1 to 100000 inclusive are accepted, and blanks around the number are dropped. A
    // text that is not a number, including one with a decimal comma, brings no message. It leaves
    // 500 in place, yet OK still closes with the dialog marked dirty.
    void scaleLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("committed");
        QTest::newRow("upper limit") << "100000" << false << 100000.0;
        QTest::newRow("lower limit") << "1" << false << 1.0;
        QTest::newRow("blanks around") << "  250 " << false << 250.0;
        QTest::newRow("above") << "100001" << true << 500.0;
        QTest::newRow("zero divides the drawing") << "0" << true << 500.0;
        QTest::newRow("below one") << "0.5" << true << 500.0;
        QTest::newRow("negative") << "-1" << true << 500.0;
        QTest::newRow("not a number") << "abc" << false << 500.0;
        QTest::newRow("decimal comma") << "1,5" << false << 500.0;
    }

    // Every row starts from a scale of 500. The typed text is committed by moving focus to the
    // direction field, and then OK is clicked.
    void scaleLimits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(double, committed);
        tolve::test::ScriptedPrompt prompt;
        ViewPreferencesForm form(prompt);
        form.SetScaleFactor(500);
        form.SetDirNorth(0);
        RunShown(form, [&] {
            QCOMPARE(form.txtData(0)->text(), QStringLiteral("500"));
            Type(form.txtData(0), typed);
            form.txtData(1)->setFocus();  // leaving the field commits it
            // The focus change has to be delivered before OK is clicked, or the commit would not
            // run first.
            QCoreApplication::processEvents();
            form.cmdButton(0)->click();
        });
        // A refused value gives a message with a fixed title and text, and the working scale stays
        // at 500. OK leaves the dialog open, so it is not dirty and keeps 500.
        if (refused) {
            QVERIFY(!prompt.messages.empty());
            QCOMPARE(prompt.messages[0].text, std::string("Scale factor must be in the range 1 .. 100000"));
            QCOMPARE(prompt.messages[0].title, std::string("Value out of range"));
            QCOMPARE(form.WorkingScale(), 500.0);
            // OK does not take a refused value: the dialog stays open.
            QVERIFY(!form.IsDirty());
            QCOMPARE(form.ScaleFactor(), 500.0);
        } else {
            QVERIFY(prompt.messages.empty());
            QVERIFY(form.IsDirty());
            QCOMPARE(form.ScaleFactor(), committed);
        }
    }

    // Bearings from -360 to 360 degrees are accepted and handed back in radians. Both 360 and -360
    // give 0, and -90 gives 270 degrees, which is 3 pi / 2, about 4.712.
    void directionLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<double>("radians");
        QTest::newRow("a full turn") << "360" << false << 0.0;
        QTest::newRow("a full turn back") << "-360" << false << 0.0;
        QTest::newRow("east") << "90" << false << 90 * Pi / 180;
        QTest::newRow("west as a negative bearing") << "-90" << false << 270 * Pi / 180;
        QTest::newRow("too far") << "361" << true << 0.0;
        QTest::newRow("too far back") << "-361" << true << 0.0;
    }

    // This mirrors the scale test: it types into the direction field, commits it by focusing the
    // scale field, then clicks OK.
    void directionLimits()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(double, radians);
        tolve::test::ScriptedPrompt prompt;
        ViewPreferencesForm form(prompt);
        form.SetScaleFactor(1000);
        form.SetDirNorth(0);
        RunShown(form, [&] {
            Type(form.txtData(1), typed);
            form.txtData(0)->setFocus();
            QCoreApplication::processEvents();
            form.cmdButton(0)->click();
        });
        if (refused) {
            QVERIFY(!prompt.messages.empty());
            QCOMPARE(prompt.messages[0].text,
                     std::string("Direction north must be in the range -360 .. 360 degrees (in bearings)"));
            QVERIFY(!form.IsDirty());
        } else {
            QVERIFY(prompt.messages.empty());
            QVERIFY(form.IsDirty());
            QVERIFY(form.DirNorth() >= 0 && form.DirNorth() < TwoPi);
            // The tolerance absorbs rounding in the conversion from degrees, and on failure the
            // value is printed with 17 significant digits.
            QVERIFY2(std::fabs(form.DirNorth() - radians) < 1e-12, qPrintable(QString::number(form.DirNorth(), 'g', 17)));
        }
    }

    // The shown texts are rounded: 1234.4 shows as "1234", and 1 radian, which is 57.29578
    // degrees, shows as "57.2958". The preview, by contrast, gets the exact 180 / pi.
    void directionShownInDegrees()
    {
        tolve::test::ScriptedPrompt prompt;
        ViewPreferencesForm form(prompt);
        form.SetScaleFactor(1234.4);
        form.SetDirNorth(1);
        RunShown(form, [&] {
            QCOMPARE(form.txtData(0)->text(), QStringLiteral("1234"));
            QCOMPARE(form.txtData(1)->text(), QStringLiteral("57.2958"));
            QCOMPARE(form.picDirNorth()->Direction(), 180 / Pi);
            form.cmdButton(0)->click();
        });
        // OK without edits keeps the values as they were shown.
        QCOMPARE(form.ScaleFactor(), 1234.0);
        // OK reads back the shown text, so the direction becomes 57.2958 degrees in radians rather
        // than exactly 1.
        QVERIFY(std::fabs(form.DirNorth() - 57.2958 * Pi / 180) < 1e-12);
        // Clean resets the dirty mark that the OK above set.
        form.Clean();
        QVERIFY(!form.IsDirty());
    }

    // The edits are committed to the working values by focus moves, but Cancel, which is button 1,
    // drops them. A second showing reloads 800, and close() from the title bar also commits
    // nothing.
    void cancelAndCloseBoxCommitNothing()
    {
        tolve::test::ScriptedPrompt prompt;
        ViewPreferencesForm form(prompt);
        form.SetScaleFactor(800);
        form.SetDirNorth(0.5);
        RunShown(form, [&] {
            Type(form.txtData(0), "200");
            Type(form.txtData(1), "45");
            form.txtData(0)->setFocus();
            form.cmdButton(1)->click();
        });
        QVERIFY(!form.IsDirty());
        QCOMPARE(form.ScaleFactor(), 800.0);
        QCOMPARE(form.DirNorth(), 0.5);
        RunShown(form, [&] {
            QCOMPARE(form.txtData(0)->text(), QStringLiteral("800"));  // edits of the last showing are gone
            Type(form.txtData(0), "200");
            QVERIFY(form.close());
        });
        QVERIFY(!form.IsDirty());
        QCOMPARE(form.ScaleFactor(), 800.0);
    }

    // Preview points map arrow coordinates (x, y) to (x + 100, 100 - y) on a 200 by 200 preview.
    // At 90 degrees the tip (-7, 97) turns about (-7, 7) to (83, 7), which maps to (183, 93).
    void arrowPointsAlongTheDirection()
    {
        // At 0 the tip is straight up from the pivot (-7, 7), at 90 to the right.
        const auto up = NorthArrowPreview::ArrowStrokes(0, 200, 200);
        QCOMPARE(up.size(), std::size_t{5});
        // Tip (strokes 2 and 3 start there) at (-7, 97) -> (93, 3); tail at (-7, -23) -> (93, 123).
        QCOMPARE(up[2].first, QPointF(93, 3));
        QCOMPARE(up[0].second, QPointF(93, 123));
        QCOMPARE(up[4].first, QPointF(108, 93));
        // Angles go through trigonometry, so these checks use a 1e-4 tolerance instead of exact
        // comparison.
        const auto right = NorthArrowPreview::ArrowStrokes(90, 200, 200);
        QVERIFY(std::fabs(right[2].first.x() - 183) < 1e-4 && std::fabs(right[2].first.y() - 93) < 1e-4);
        const auto fullTurn = NorthArrowPreview::ArrowStrokes(360, 200, 200);
        QVERIFY(std::fabs(fullTurn[2].first.x() - 93) < 1e-4 && std::fabs(fullTurn[2].first.y() - 3) < 1e-4);
        // Half size preview, half the coordinates.
        QCOMPARE(NorthArrowPreview::ArrowStrokes(0, 100, 100)[2].first, QPointF(46.5, 1.5));
    }
};

// QTEST_MAIN builds the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ViewPreferencesFormTest)
#include "view_preferences_form_test.moc"
