// The program's message boxes show a text that is broken into lines with
// exactly those lines: the box does not wrap a line a second time, as long as
// the line fits the width a box may take. A longer line wraps, so that every
// message shows all its text inside the box and the box stays on the screen.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/app_prompt.h"
#include "app/roundabout_main_form.h"
#include "app_test_support.h"

using namespace tolve;
namespace fs = std::filesystem;

namespace {

// Runs the check on the message box once it is shown (waiting for it with a
// generous limit), then closes the box. The answer turns true when the box
// has been seen.
std::shared_ptr<bool> WhenBoxShown(std::function<void(QMessageBox&, QLabel&)> check)
{
    auto seen = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, check, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if ((box == nullptr || !box->isVisible()) && clock->elapsed() < 30000) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        QVERIFY2(box != nullptr, "no message box was shown");
        *seen = true;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            check(*box, *label);
            box->done(QMessageBox::Ok);
        } else {
            box->done(QMessageBox::Ok);
            QFAIL("the box has no label");
        }
    });
    poll->start(10);
    return seen;
}

// The label's text as the label lays it out (lines broken where the text
// breaks them, then wrapped at the label's width): the widest line and the
// number of lines.
struct LaidOut {
    qreal widest = 0;
    int lines = 0;
    qreal height = 0;
};

LaidOut LayOut(const QLabel& label, int width)
{
    QString text = label.text();
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    LaidOut out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.widest = std::max(out.widest, line.naturalTextWidth());
        out.height += line.height();
        ++out.lines;
    }
    layout.endLayout();
    return out;
}

// Every line of the text is inside the label and the label inside the box,
// which lies on the screen's available area.
void VerifyAllShown(QMessageBox& box, QLabel& label)
{
    const QRect available = box.screen()->availableGeometry();
    QVERIFY2(available.contains(box.frameGeometry()),
             qPrintable(QStringLiteral("box %1 wide on a screen %2 wide").arg(box.width()).arg(available.width())));
    const QRect inBox(label.mapTo(&box, QPoint(0, 0)), label.size());
    QVERIFY2(box.rect().contains(inBox),
             qPrintable(QStringLiteral("label %1 wide in a box %2 wide").arg(label.width()).arg(box.width())));
    QVERIFY(label.heightForWidth(label.width()) <= label.height());
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const LaidOut text = LayOut(label, room.width());
    QVERIFY2(text.widest <= room.width(),
             qPrintable(QStringLiteral("a line %1 wide in a label %2 wide").arg(text.widest).arg(room.width())));
    QVERIFY2(text.height <= room.height(),
             qPrintable(QStringLiteral("%1 lines %2 high in a label %3 high")
                            .arg(text.lines)
                            .arg(text.height)
                            .arg(room.height())));
}

// Checks the label of the box on show: all the text shown, in the given
// number of lines.
std::shared_ptr<bool> CheckLines(int lines)
{
    return WhenBoxShown([lines](QMessageBox& box, QLabel& label) {
        VerifyAllShown(box, label);
        const int lineHeight = label.fontMetrics().lineSpacing();
        QVERIFY2(label.height() < (lines + 1) * lineHeight,
                 qPrintable(QStringLiteral("%1 lines of %2 pixels in a label %3 high")
                                .arg(lines)
                                .arg(lineHeight)
                                .arg(label.height())));
    });
}

} // namespace

class MessageBoxLinesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;

private slots:
    void initTestCase() { data_ = std::make_unique<tolve::test::IsolatedDataFolder>(); }

    void linesStayLines()
    {
        QtPrompt prompt;
        auto seen = CheckLines(3);
        prompt.Message("Data being entered for this leg is invalid or not complete.\rPlease correct and/or complete "
                       "the data required for this leg. Alternatively, delete \rthis leg if it is no longer required.",
                       "Invalid Data", AppPrompt::Icon::Exclamation);
        QVERIFY(*seen);
        seen = CheckLines(2);
        prompt.AskYesNo("One or more legs of this roundabout has been found to contain entrances and/or \r\nexits "
                        "that are wider than the the circulating carriageway. Do you want to update these legs?",
                        "Warning");
        QVERIFY(*seen);
    }

    // A project in a deep folder with a bearing that is not a number: the
    // reason stands at the end of a line longer than any box.
    void unreadableProjectInADeepFolder()
    {
        QTemporaryDir base;
        QVERIFY(base.isValid());
        fs::path folder = base.path().toStdString();
        for (int i = 1; folder.string().size() < 110; ++i) {
            folder /= "Roundabout projects " + std::to_string(i);
        }
        fs::create_directories(folder);
        std::ifstream in(tolve::test::SourceData("sample.rnd"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find("LegBearing=", text.find("[Leg2]"));
        QVERIFY(at != std::string::npos);
        text.replace(at, text.find_first_of("\r\n", at) - at, "LegBearing=abc");
        const fs::path project = folder / "bad bearing.rnd";
        std::ofstream(project, std::ios::binary) << text;

        QtPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        const auto seen = WhenBoxShown([&](QMessageBox& box, QLabel& label) {
            QVERIFY(label.text().endsWith(QStringLiteral("key LegBearing: the value \"abc\" is not a number.")));
            QVERIFY(label.text().contains(QString::fromStdString(project.string())));
            VerifyAllShown(box, label);
            // The lines that fit stay whole; the long one wraps.
            QVERIFY(label.text().startsWith(QStringLiteral("The project file could not be read:\n")));
            QVERIFY(LayOut(label, label.contentsRect().width()).lines > 3);
        });
        QVERIFY(!form.FileOpen(project, false));
        QVERIFY(*seen);
    }

    // An export asked for a data file that is not there: the whole path
    // shows, wrapped after its separators.
    void missingDataFileOfALongPath()
    {
        std::string path = "/home/roundabouts";
        for (int i = 1; path.size() < 300; ++i) {
            path += "/design_folder_" + std::to_string(i);
        }
        path += "/" + std::string(334 - 5 - path.size(), 'p') + ".rnd";
        QCOMPARE(path.size(), std::size_t{334});
        QVERIFY(!fs::exists(path));

        QtPrompt prompt;
        RoundaboutMainForm form(prompt);
        const auto seen = WhenBoxShown([&](QMessageBox& box, QLabel& label) {
            QCOMPARE(label.text(), QStringLiteral("Export requested but TOLVE data file not found:\n") +
                                       QString::fromStdString(path));
            VerifyAllShown(box, label);
            QVERIFY(LayOut(label, label.contentsRect().width()).lines > 2);
        });
        form.Load({path, "-E"});
        QVERIFY(*seen);
    }
};

QTEST_MAIN(MessageBoxLinesTest)
#include "message_box_lines_test.moc"
