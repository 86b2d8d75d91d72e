// The export-centre dialog: eight-decimal texts, numbers read with a point
// whatever the locale, boxes that are not numbers, and the title-bar button
// that cancels.

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <clocale>

#include "app/export_centre_form.h"
#include "model/centre_area.h"
#include "model/roundabout_data.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::RunShown;

// Each test builds a fresh RoundaboutDataClass and dialog. RunShown receives the dialog and a
// lambda that drives it, and its return value is compared with the dialog's result codes.
class ExportCentreFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A user whose regional settings write a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Both Qt's default locale and the C library locale are switched, so parsing that relied
        // on either to read a point would be caught. If de_DE.UTF-8 is not installed, setlocale
        // leaves the C locale in place.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }

    void shownWithEightDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new project") << 0.0 << "0.00000000";
        QTest::newRow("5.5") << 5.5 << "5.50000000";
        QTest::newRow("-12") << -12.0 << "-12.00000000";
        // The value is rounded at the eighth decimal, not truncated: 1.123456789 is shown as
        // 1.12345679.
        QTest::newRow("rounded") << 1.123456789 << "1.12345679";
        // Large values show no grouping separator, even under the German locale.
        QTest::newRow("large") << 6543210.5 << "6543210.50000000";
    }

    void shownWithEightDecimals()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        RoundaboutDataClass data;
        data.CentreArea().SetExportCentrePointX(value);
        data.CentreArea().SetExportCentrePointY(value);
        ExportCentreCoords dialog;
        dialog.SetRndaboutData(&data);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export settings"));
        QCOMPARE(dialog.Text1()->text(), shown);
        QCOMPARE(dialog.Text2()->text(), shown);
        // OK without editing stores the shown (rounded) value.
        const int result = RunShown(dialog, [&] { dialog.cmdOK()->click(); });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(data.CentreArea().ExportCentrePointX(), shown.toDouble());
        QVERIFY(!dialog.Cancelled());
    }

    void readsAPointWhateverTheLocale()
    {
        RoundaboutDataClass data;
        ExportCentreCoords dialog;
        dialog.SetRndaboutData(&data);
        const int result = RunShown(dialog, [&] {
            dialog.Text1()->setText("1.500");
            // Spaces around the number are accepted.
            dialog.Text2()->setText(" -2500.25 ");
            dialog.cmdOK()->click();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(data.CentreArea().ExportCentrePointX(), 1.5);
        QCOMPARE(data.CentreArea().ExportCentrePointY(), -2500.25);
    }

    void aBoxThatIsNoNumberKeepsTheDialogOpen()
    {
        RoundaboutDataClass data;
        data.CentreArea().SetExportCentrePointX(7);
        ExportCentreCoords dialog;
        dialog.SetRndaboutData(&data);
        RunShown(dialog, [&] {
            dialog.Text1()->setText("abc");
            dialog.Text2()->setText("100");
            dialog.cmdOK()->click();
            // After the rejected X box, the valid Y box has still been stored while X keeps 7, so
            // the two boxes are stored independently.
            QVERIFY(dialog.isVisible());
            QCOMPARE(data.CentreArea().ExportCentrePointY(), 100.0);
            QCOMPARE(data.CentreArea().ExportCentrePointX(), 7.0);
            // A decimal comma and grouping are not numbers here.
            dialog.Text1()->setText("1,5");
            dialog.cmdOK()->click();
            QVERIFY(dialog.isVisible());
            dialog.Text1()->setText("1.000,5");
            dialog.cmdOK()->click();
            QVERIFY(dialog.isVisible());
            // An empty box is rejected like any other text that is not a number.
            dialog.Text1()->setText("");
            dialog.cmdOK()->click();
            QVERIFY(dialog.isVisible());
            QCOMPARE(data.CentreArea().ExportCentrePointX(), 7.0);
            dialog.Text1()->setText("8.25");
            dialog.cmdOK()->click();
            // The dialog closes only once both boxes hold numbers.
            QVERIFY(!dialog.isVisible());
        });
        QCOMPARE(data.CentreArea().ExportCentrePointX(), 8.25);
        QVERIFY(!dialog.Cancelled());
    }

    void closeBoxCancelsAndPutsTheCentreBack()
    {
        RoundaboutDataClass data;
        data.CentreArea().SetExportCentrePointX(3);
        data.CentreArea().SetExportCentrePointY(4);
        ExportCentreCoords dialog;
        dialog.SetRndaboutData(&data);
        const int result = RunShown(dialog, [&] {
            dialog.Text1()->setText("x");
            dialog.Text2()->setText("100");
            dialog.cmdOK()->click();  // stores Y, stays open
            // Closing through the title-bar path rejects the dialog; close() returns true once the
            // dialog has actually closed.
            QVERIFY(dialog.close());
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(dialog.Cancelled());
        // Y returns to 4 even though the earlier OK stored 100, so cancelling restores the values
        // from before the dialog opened.
        QCOMPARE(data.CentreArea().ExportCentrePointX(), 3.0);
        QCOMPARE(data.CentreArea().ExportCentrePointY(), 4.0);
    }
};

QTEST_MAIN(ExportCentreFormTest)
#include "export_centre_form_test.moc"
