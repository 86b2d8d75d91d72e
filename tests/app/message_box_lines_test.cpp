// The program's message boxes show a text that is broken into lines with
// exactly those lines: the box does not wrap a line a second time.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "app/app_prompt.h"

using namespace tolve;

class MessageBoxLinesTest : public QObject {
    Q_OBJECT

    // Checks the label of the box on show, then closes the box.
    static void CheckAndClose(int lines)
    {
        QTimer::singleShot(0, [lines] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            const int lineHeight = label->fontMetrics().lineSpacing();
            QVERIFY2(label->height() < (lines + 1) * lineHeight,
                     qPrintable(QStringLiteral("%1 lines of %2 pixels in a label %3 high")
                                    .arg(lines)
                                    .arg(lineHeight)
                                    .arg(label->height())));
            box->done(QMessageBox::Ok);
        });
    }

private slots:
    void linesStayLines()
    {
        QtPrompt prompt;
        CheckAndClose(3);
        prompt.Message("Data being entered for this leg is invalid or not complete.\rPlease correct and/or complete "
                       "the data required for this leg. Alternatively, delete \rthis leg if it is no longer required.",
                       "Invalid Data", AppPrompt::Icon::Exclamation);
        CheckAndClose(2);
        prompt.AskYesNo("One or more legs of this roundabout has been found to contain entrances and/or \r\nexits "
                        "that are wider than the the circulating carriageway. Do you want to update these legs?",
                        "Warning");
    }
};

QTEST_MAIN(MessageBoxLinesTest)
#include "message_box_lines_test.moc"
