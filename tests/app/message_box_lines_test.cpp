// The program's message boxes show every character of their text inside the
// box, and the box inside the screen's available area. A text broken into
// lines shows exactly those lines while each fits the width a box may take;
// a longer line breaks at its blanks or after a '/'; a run wider than the
// box breaks after '_', '-' or '.' where it can, else anywhere; a text taller
// than the screen's available height scrolls.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
std::shared_ptr<bool> WhenBoxShown(std::function<void(QMessageBox&)> check)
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
        check(*box);
        box->done(QMessageBox::Ok);
    });
    poll->start(10);
    return seen;
}

// The text without its line breaks: what a box must show, in this order,
// however it breaks the lines.
QString Unbroken(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar::LineSeparator);
    return text;
}

// The visible label that shows the box's text: all its characters, line
// breaks aside.
QLabel* ShownText(QMessageBox& box)
{
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && Unbroken(label->text()) == Unbroken(box.text())) {
            return label;
        }
    }
    return nullptr;
}

// The label's text as the label lays it out (lines broken where the text
// breaks them, then wrapped at the given width as the label wraps): each
// line's text, the widest line and the height of them all.
struct LaidOut {
    QStringList lines;
    qreal widest = 0;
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
        QString piece = text.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        out.lines.append(piece);
    }
    layout.endLayout();
    return out;
}

// Every character of the text is shown: a visible label holds the whole
// text, each line of it as laid out fits the label's width and all lines fit
// its height; the label lies inside the box, or inside a scroll area of the
// box that scrolls through its whole height; the box lies on the screen's
// available area. Answers the lines as shown.
void VerifyAllShown(QMessageBox& box, QStringList& shownLines)
{
    const QRect available = box.screen()->availableGeometry();
    QVERIFY2(available.contains(box.frameGeometry()),
             qPrintable(QStringLiteral("box %1x%2 on a screen's available %3x%4")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(available.width())
                            .arg(available.height())));
    QLabel* label = ShownText(box);
    QVERIFY2(label != nullptr, "no visible label shows the whole text");
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const LaidOut text = LayOut(*label, room.width());
    QVERIFY2(text.widest <= room.width(),
             qPrintable(QStringLiteral("a line %1 wide in a label %2 wide").arg(text.widest).arg(room.width())));
    QVERIFY2(text.height <= room.height(),
             qPrintable(QStringLiteral("%1 lines %2 high in a label %3 high")
                            .arg(text.lines.size())
                            .arg(text.height)
                            .arg(room.height())));
    auto* area = label->parentWidget() == nullptr
                     ? nullptr
                     : qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
    QWidget* shown = area != nullptr ? static_cast<QWidget*>(area) : label;
    const QRect inBox(shown->mapTo(&box, QPoint(0, 0)), shown->size());
    QVERIFY2(box.rect().contains(inBox), qPrintable(QStringLiteral("text %1x%2 in a box %3x%4")
                                                        .arg(inBox.width())
                                                        .arg(inBox.height())
                                                        .arg(box.width())
                                                        .arg(box.height())));
    if (area != nullptr) {
        const QWidget* view = area->viewport();
        QVERIFY2(label->width() <= view->width(),
                 qPrintable(QStringLiteral("label %1 wide in a view %2 wide").arg(label->width()).arg(view->width())));
        QVERIFY2(label->height() <= view->height() + area->verticalScrollBar()->maximum(),
                 qPrintable(QStringLiteral("label %1 high in a view %2 high that scrolls %3")
                                .arg(label->height())
                                .arg(view->height())
                                .arg(area->verticalScrollBar()->maximum())));
    }
    shownLines = text.lines;
}

// Checks the box on show: all the text shown, in the given number of lines.
std::shared_ptr<bool> CheckLines(int lines)
{
    return WhenBoxShown([lines](QMessageBox& box) {
        QStringList shown;
        VerifyAllShown(box, shown);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(shown.size(), lines);
        QLabel* label = ShownText(box);
        const int lineHeight = label->fontMetrics().lineSpacing();
        QVERIFY2(label->height() < (lines + 1) * lineHeight,
                 qPrintable(QStringLiteral("%1 lines of %2 pixels in a label %3 high")
                                .arg(lines)
                                .arg(lineHeight)
                                .arg(label->height())));
    });
}

// Asks the main window to export the project at `path`, which is not there:
// the box names the whole path, all of it shown; `check` sees its lines.
void ExportOfMissingFile(const std::string& path,
                         const std::function<void(QMessageBox&, const QStringList&)>& check)
{
    QtPrompt prompt;
    RoundaboutMainForm form(prompt);
    const auto seen = WhenBoxShown([&](QMessageBox& box) {
        QCOMPARE(box.text(), QStringLiteral("Export requested but TOLVE data file not found:\n") +
                                 QString::fromStdString(path));
        QStringList shown;
        VerifyAllShown(box, shown);
        if (QTest::currentTestFailed()) {
            return;
        }
        check(box, shown);
    });
    form.Load({path, "-E"});
    QVERIFY(*seen);
}

// The characters before the breaks between the shown lines that fall
// inside the part [from, to) of the text without its line breaks.
QString BreaksWithin(const QStringList& shown, qsizetype from, qsizetype to)
{
    QString before;
    qsizetype at = 0;
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        at += shown[i].size();
        if (at > from && at < to) {
            before += shown[i].back();
        }
    }
    return before;
}

// A folder name of 198 characters, words joined by '_' and no blank, as
// project folders are often named.
std::string LongFolderName()
{
    std::string name = "Roundabout_safety_review";
    for (int i = 1; name.size() < 198; ++i) {
        name += "_northern_arterial_intersection_" + std::to_string(i);
    }
    name.resize(198);
    if (name.back() == '_') {
        name.back() = 'x';
    }
    return name;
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
        const auto seen = WhenBoxShown([&](QMessageBox& box) {
            QVERIFY(box.text().endsWith(QStringLiteral("key LegBearing: the value \"abc\" is not a number.")));
            QVERIFY(box.text().contains(QString::fromStdString(project.string())));
            QStringList shown;
            VerifyAllShown(box, shown);
            if (QTest::currentTestFailed()) {
                return;
            }
            // The lines that fit stay whole; the long one wraps.
            QVERIFY(box.text().startsWith(QStringLiteral("The project file could not be read:\n")));
            QCOMPARE(shown.first(), QStringLiteral("The project file could not be read:"));
            QVERIFY(shown.size() > 3);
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

        ExportOfMissingFile(path, [&](QMessageBox&, const QStringList& shown) {
            QVERIFY(shown.size() > 2);
            for (qsizetype i = 1; i + 1 < shown.size(); ++i) {
                QVERIFY2(shown[i].endsWith(QLatin1Char('/')), qPrintable(shown[i]));
            }
        });
    }

    // The export of a project in a folder whose 198-character name has no
    // blank: the whole name shows, broken after its '_'.
    void folderNameWiderThanTheBox()
    {
        const std::string name = LongFolderName();
        QCOMPARE(name.size(), std::size_t{198});
        QCOMPARE(name.find(' '), std::string::npos);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const std::string path = (fs::path(base.path().toStdString()) / name / "project.rnd").string();

        ExportOfMissingFile(path, [&](QMessageBox& box, const QStringList& shown) {
            // The folder's name runs over several lines, each but its last
            // broken after a '_'.
            const QString text = Unbroken(box.text());
            const qsizetype from = text.indexOf(QString::fromStdString(name));
            const QString before = BreaksWithin(shown, from, from + 198);
            QVERIFY2(!before.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
            QCOMPARE(before, QString(before.size(), QLatin1Char('_')));
        });
    }

    // A run of characters wider than the box breaks after the last '_', '-'
    // or '.' that fits, else after the last character that fits; blanks and
    // the message's own line breaks come first.
    void runsWiderThanTheBoxBreak()
    {
        struct Case {
            const char* name;
            QString run;
            QChar breaksAfter;  // '\0': anywhere
        };
        const Case cases[] = {
            {"underscores", QStringLiteral("design_option").repeated(30), QLatin1Char('_')},
            {"hyphens", QStringLiteral("north-bound").repeated(40), QLatin1Char('-')},
            {"dots", QStringLiteral("version.2").repeated(50), QLatin1Char('.')},
            {"nothing to break at", QString(400, QLatin1Char('W')), QChar()},
            {"accented letters", QString(300, QChar(0x00E9)) + QStringLiteral("e\u0301").repeated(100), QChar()},
        };
        for (const Case& c : cases) {
            const QString text = QStringLiteral("The run below is longer than a line:\n") + c.run +
                                 QStringLiteral("\nand this line follows it.");
            QtPrompt prompt;
            const auto seen = WhenBoxShown([&](QMessageBox& box) {
                QStringList shown;
                VerifyAllShown(box, shown);
                if (QTest::currentTestFailed()) {
                    return;
                }
                QVERIFY2(shown.size() > 3, c.name);
                QCOMPARE(shown.first(), QStringLiteral("The run below is longer than a line:"));
                QCOMPARE(shown.last(), QStringLiteral("and this line follows it."));
                QCOMPARE(shown.mid(1, shown.size() - 2).join(QString()), c.run);
                for (qsizetype i = 1; i + 2 < shown.size(); ++i) {
                    if (!c.breaksAfter.isNull()) {
                        QVERIFY2(shown[i].endsWith(c.breaksAfter), qPrintable(shown[i]));
                    }
                    // No character is split: an accent stays on its letter.
                    QVERIFY2(!shown[i + 1].startsWith(QChar(0x0301)), c.name);
                }
            });
            prompt.Message(text.toStdString(), "Error", AppPrompt::Icon::None);
            QVERIFY2(*seen, c.name);
        }
    }

    // A text taller than the screen's available height: the box stays on
    // the screen and its text scrolls, all of it within reach.
    void textTallerThanTheScreen()
    {
        struct Case {
            const char* name;
            std::string text;
        };
        std::string lines;
        for (int i = 1; i <= 300; ++i) {
            lines += "Line " + std::to_string(i) + " of a long list of findings.\n";
        }
        std::string words;
        for (int i = 1; i <= 2000; ++i) {
            words += "word" + std::to_string(i) + " ";
        }
        const Case cases[] = {{"300 lines", lines}, {"one line of 2000 words", words}};
        for (const Case& c : cases) {
            QtPrompt prompt;
            const auto seen = WhenBoxShown([&](QMessageBox& box) {
                QStringList shown;
                VerifyAllShown(box, shown);
                if (QTest::currentTestFailed()) {
                    return;
                }
                QVERIFY2(box.frameGeometry().height() <= box.screen()->availableGeometry().height(), c.name);
                QVERIFY2(shown.size() > 100, c.name);
            });
            prompt.Message(c.text, "Error", AppPrompt::Icon::Critical);
            QVERIFY2(*seen, c.name);
        }
    }
};

QTEST_MAIN(MessageBoxLinesTest)
#include "message_box_lines_test.moc"
