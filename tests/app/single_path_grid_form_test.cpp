// The single path grid dialog: rows added, changed and deleted through the
// frame, the enabling of Update and Delete, its messages, the path types of
// one- and multi-lane roundabouts, OK, Cancel and the refresh.

#include <QComboBox>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>

#include "app/single_path_grid_form.h"
#include "app_test_support.h"
#include "dialogs/centred_on.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::Ids;
using tolve::test::ListOf;
using tolve::test::MakeDescription;
using tolve::test::PathId;
using tolve::test::SetUpDetails;
using Grid = SelectVPathsDetailsForm;

namespace {

void Choose(QComboBox* list, const QString& leg)
{
    const int index = list->findText(leg);
    QVERIFY2(index >= 0, qPrintable(leg));
    list->setCurrentIndex(index);
}

void AddRow(Grid& grid, const char* from, const char* to, int option)
{
    Choose(grid.cboData(0), QString::fromUtf8(from));
    Choose(grid.cboData(1), QString::fromUtf8(to));
    if (option >= 0) {
        grid.optData(option)->click();
    }
    tolve::test::Click(grid.cmdButton(Grid::UpdateButton));
}

std::vector<std::string> Row(const Grid& grid, int row)
{
    return {grid.CellText(row, 0), grid.CellText(row, 1), grid.CellText(row, 2), grid.CellText(row, 3)};
}

// Shows the grid, does `also` while it is on show and cancels it: the frame
// it was shown with.
QRect ShownFrame(Grid& grid, const std::function<void()>& also)
{
    QRect frame;
    tolve::test::RunShown(grid, [&] {
        frame = grid.frameGeometry();
        if (also) {
            also();
        }
        tolve::test::Click(grid.cmdButton(Grid::CancelButton));
    });
    return frame;
}

} // namespace

class SinglePathGridFormTest : public QObject {
    Q_OBJECT
private slots:
    void multiLaneRowsAddedChangedAndDeleted()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 1, 2}, 2);
        VPathIDListClass result = ListOf({{9, 9, 9}});
        Grid grid(prompt);
        SetUpDetails(grid, data, result);
        tolve::test::RunShown(grid, [&] {
            QCOMPARE(grid.windowTitle(), QStringLiteral("Select Paths to be Displayed"));
            QCOMPARE(grid.CellText(0, 1), std::string("From Leg#"));
            QCOMPARE(grid.CellText(0, 3), std::string("Path Type"));
            QCOMPARE(grid.Rows(), 2);
            QCOMPARE(grid.CurrentRow(), 1);
            // From list: approaches; to list: departures.
            QCOMPARE(grid.cboData(0)->count(), 2);
            QCOMPARE(grid.cboData(1)->itemText(1), QStringLiteral("3"));
            QCOMPARE(grid.optData(0)->text(), QStringLiteral("Cross All Lanes Path (CAL)"));
            // The blank row comes up with no path type chosen, so Update refuses.
            QVERIFY(!grid.optData(0)->isChecked() && !grid.optData(1)->isChecked() && !grid.optData(2)->isChecked());
            QVERIFY(!grid.cmdButton(Grid::DeleteButton)->isEnabled());
            Choose(grid.cboData(0), "1");
            Choose(grid.cboData(1), "1");
            grid.cmdButton(Grid::UpdateButton)->click();
            QCOMPARE(prompt.messages.size(), std::size_t{1});
            QCOMPARE(prompt.messages[0].text, std::string("  Type of path must be selected before it can be updated   "));
            QCOMPARE(prompt.messages[0].title, std::string("Incomplete Data"));
            QCOMPARE(grid.Rows(), 2);

            // A from-leg equal to the to-leg is a path; the same path twice is two rows.
            AddRow(grid, "1", "1", 1);
            AddRow(grid, "2", "3", 2);
            AddRow(grid, "2", "3", 2);
            QCOMPARE(grid.Rows(), 5);
            QCOMPARE(grid.CurrentRow(), 4);
            QCOMPARE(Row(grid, 1), (std::vector<std::string>{"1", "1", "1", "SIIL"}));
            QCOMPARE(Row(grid, 3), (std::vector<std::string>{"3", "2", "3", "SIOL"}));
            QCOMPARE(Row(grid, 4), (std::vector<std::string>{"4", "", "", ""}));

            // A path row loads into the frame; Update changes it in place.
            grid.SetCurrentRow(2);
            QVERIFY(grid.cmdButton(Grid::DeleteButton)->isEnabled());
            QCOMPARE(grid.cboData(0)->currentText(), QStringLiteral("2"));
            QVERIFY(grid.optData(2)->isChecked());
            grid.optData(0)->click();
            tolve::test::Click(grid.cmdButton(Grid::UpdateButton));
            QCOMPARE(Row(grid, 2), (std::vector<std::string>{"2", "2", "3", "CAL"}));
            QCOMPARE(grid.Rows(), 5);

            // Delete moves the next row up; on the blank row it does nothing.
            tolve::test::Click(grid.cmdButton(Grid::DeleteButton));
            QCOMPARE(grid.Rows(), 4);
            QCOMPARE(grid.CurrentRow(), 2);
            QCOMPARE(Row(grid, 2), (std::vector<std::string>{"2", "2", "3", "SIOL"}));
            grid.SetCurrentRow(3);
            QVERIFY(!grid.cmdButton(Grid::DeleteButton)->isEnabled());
            grid.cmdButton(Grid::DeleteButton)->click();
            QCOMPARE(grid.Rows(), 4);
            // A picture of the dialog with its two paths, in the build folder.
            const std::filesystem::path folder = std::filesystem::path(TOLVE_BINARY_DIR) / "dialogs";
            std::filesystem::create_directories(folder);
            QVERIFY(grid.grab().save(QString::fromStdString((folder / "single-path-grid.png").string())));
            tolve::test::Click(grid.cmdButton(Grid::OKButton));
        });
        QCOMPARE(grid.CommandButton(), grid.OK());
        QCOMPARE(Ids(result), (std::vector<PathId>{{1, 1, 2}, {2, 3, 3}}));
    }

    void fromAndToLegsAreNeeded()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {1, 1}, 1);  // no departures at all
        VPathIDListClass result;
        Grid grid(prompt);
        SetUpDetails(grid, data, result);
        tolve::test::RunShown(grid, [&] {
            Choose(grid.cboData(0), "2");
            grid.cmdButton(Grid::UpdateButton)->click();
            tolve::test::Click(grid.cmdButton(Grid::OKButton));
        });
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        QCOMPARE(prompt.messages[0].text,
                 std::string("   From leg and To leg of path must be specified before it can updated   "));
        QCOMPARE(result.NoOfVPaths(), int16_t{0});
    }

    void oneLaneRoundaboutShowsSL()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 1);
        VPathIDListClass result;
        Grid grid(prompt);
        SetUpDetails(grid, data, result);
        tolve::test::RunShown(grid, [&] {
            QCOMPARE(grid.optData(0)->text(), QStringLiteral("Single Lane Roundabout Paths (SL)"));
            QVERIFY(!grid.optData(1)->isEnabled() && !grid.optData(2)->isEnabled());
            QVERIFY(grid.optData(0)->isChecked());
            QVERIFY(grid.cmdButton(Grid::UpdateButton)->isEnabled());
            AddRow(grid, "2", "1", -1);
            QCOMPARE(Row(grid, 1), (std::vector<std::string>{"1", "2", "1", "SL"}));
            // The new blank row comes up with SL chosen again.
            QVERIFY(grid.optData(0)->isChecked());
            tolve::test::Click(grid.cmdButton(Grid::OKButton));
        });
        QCOMPARE(Ids(result), (std::vector<PathId>{{2, 1, 1}}));
    }

    void cancelKeepsTheRowsForLaterAndRefreshEmptiesThem()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3}, 2);
        VPathIDListClass result = ListOf({{2, 2, 2}});
        Grid grid(prompt);
        SetUpDetails(grid, data, result);
        tolve::test::RunShown(grid, [&] {
            AddRow(grid, "1", "2", 0);
            tolve::test::Click(grid.cmdButton(Grid::CancelButton));
        });
        QCOMPARE(grid.CommandButton(), int16_t{1});
        QCOMPARE(Ids(result), (std::vector<PathId>{{2, 2, 2}}));
        // Shown again: the row is still there, the blank row is current, and
        // a later OK applies it. The title-bar button counts as Cancel.
        tolve::test::RunShown(grid, [&] {
            QCOMPARE(grid.Rows(), 3);
            QCOMPARE(grid.CurrentRow(), 2);
            QVERIFY(grid.close());
        });
        QCOMPARE(grid.CommandButton(), int16_t{1});
        QCOMPARE(Ids(result), (std::vector<PathId>{{2, 2, 2}}));
        tolve::test::RunShown(grid, [&] { tolve::test::Click(grid.cmdButton(Grid::OKButton)); });
        QCOMPARE(Ids(result), (std::vector<PathId>{{1, 2, 1}}));
        // After a refresh only the blank row is left, and OK empties the list.
        data.AddLeg();
        grid.SetToRefresh(true);
        tolve::test::RunShown(grid, [&] {
            QCOMPARE(grid.Rows(), 2);
            QCOMPARE(grid.cboData(0)->count(), 2);
            tolve::test::Click(grid.cmdButton(Grid::OKButton));
        });
        QCOMPARE(result.NoOfVPaths(), int16_t{0});
    }

    // Each loading centres the dialog on the screen: the first, and the one
    // after an unload (File > New), also when the dialog grew meanwhile.
    void centredOnTheScreenWhenLoaded()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3, 3}, 2);
        VPathIDListClass result;
        QWidget owner;
        Grid grid(prompt, &owner);
        SetUpDetails(grid, data, result);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto centred = [&] {
            const QRect frame = grid.frameGeometry();
            QVERIFY2(std::abs(frame.center().x() - screen.center().x()) <= 4 &&
                         std::abs(frame.center().y() - screen.center().y()) <= 4,
                     qPrintable(QStringLiteral("frame at %1,%2 size %3x%4")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())));
        };
        for (int loading = 0; loading < 2; ++loading) {
            tolve::test::RunShown(grid, [&] {
                centred();
                AddRow(grid, "1", "2", 0);
                // Moved by the user: kept while the dialog stays loaded.
                grid.move(grid.pos() + QPoint(40, 30));
                tolve::test::Click(grid.cmdButton(Grid::OKButton));
            });
            grid.Unload();
            grid.SetToRefresh(true);
        }
    }

    // Every showing asks for the same place: where it stood last time while
    // its size is unchanged (also after the user moved it), centred with the
    // size it is shown with once the single-lane caption has widened it.
    void samePlaceEachShowingAndCentredWhenWidened()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3, 3}, 2);
        VPathIDListClass result;
        QWidget owner;
        Grid grid(prompt, &owner);
        SetUpDetails(grid, data, result);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto shown = [&](const std::function<void()>& also = {}) { return ShownFrame(grid, also); };
        const QRect first = shown();
        tolve::test::CentredOn(first, screen);
        QCOMPARE(shown([&] { grid.move(grid.pos() + QPoint(40, 30)); }), first);
        QCOMPARE(shown(), first.translated(40, 30));
        QCOMPARE(shown(), first.translated(40, 30));
        // One circulating lane: the first option's caption is longer. Its
        // type is made larger too, since the test platform's font may draw
        // both captions alike wide.
        MakeDescription(data, {3, 3, 3}, 1);
        grid.SetToRefresh(true);
        QFont font = grid.optData(0)->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        grid.optData(0)->setFont(font);
        const QRect widened = shown();
        QVERIFY2(widened.width() > first.width(), qPrintable(QString::number(widened.width())));
        tolve::test::CentredOn(widened, screen);
        QCOMPARE(shown(), widened);
    }

    // File > New from a two-lane to a one-lane design: the dialog, settled
    // while it was on show, is unloaded, and the showing that loads it again
    // sets the single-lane caption. The frame is centred with the width that
    // caption gives it, on that showing and the next.
    void centredWithTheWidthTheSingleLaneCaptionGives()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3, 3}, 2);
        VPathIDListClass result;
        QWidget owner;
        Grid grid(prompt, &owner);
        SetUpDetails(grid, data, result);
        // Large type on the first option, so that its caption sets the
        // dialog's width whatever the test platform's font.
        QFont font = grid.optData(0)->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        grid.optData(0)->setFont(font);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto shown = [&] {
            QRect frame;
            tolve::test::RunShown(grid, [&] {
                // The window handles what it has been sent, as it does while
                // the user looks at it (a layout asks again for each layout
                // it changes).
                for (int round = 0; round < 3; ++round) {
                    QCoreApplication::processEvents();
                }
                frame = grid.frameGeometry();
                tolve::test::Click(grid.cmdButton(Grid::CancelButton));
            });
            return frame;
        };
        const QRect twoLanes = shown();
        tolve::test::CentredOn(twoLanes, screen);
        grid.Unload();
        MakeDescription(data, {3, 3, 3}, 1);
        grid.SetToRefresh(true);
        const QRect oneLane = shown();
        QCOMPARE(grid.optData(0)->text(), QStringLiteral("Single Lane Roundabout Paths (SL)"));
        QVERIFY2(oneLane.width() > twoLanes.width(), qPrintable(QString::number(oneLane.width())));
        tolve::test::CentredOn(oneLane, screen);
        QCOMPARE(shown(), oneLane);
    }

    // Dragged partly off the screen and shown again: back where it was left
    // as far as the screen's available area allows, its frame wholly on it.
    void reshownWhollyOnTheScreenAfterBeingDraggedOffIt()
    {
        tolve::test::ScriptedPrompt prompt;
        RoundaboutDataClass data;
        MakeDescription(data, {3, 3, 3}, 2);
        VPathIDListClass result;
        QWidget owner;
        Grid grid(prompt, &owner);
        SetUpDetails(grid, data, result);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const auto shown = [&](const std::function<void()>& also = {}) { return ShownFrame(grid, also); };
        const QRect first = shown([&] { grid.move(available.topLeft() - QPoint(60, 40)); });
        const QRect back = shown();
        QCOMPARE(back.size(), first.size());
        QCOMPARE(back.topLeft(), available.topLeft());
        const QRect other = shown([&] { grid.move(available.bottomRight() - QPoint(10, 10)); });
        QCOMPARE(other, back);
        const QRect corner = shown();
        QCOMPARE(corner.bottomRight(), available.bottomRight());
    }
};

QTEST_MAIN(SinglePathGridFormTest)
#include "single_path_grid_form_test.moc"
