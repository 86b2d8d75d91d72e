#include <QtTest>

#include "app/roundabout_main_form.h"

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void showsTitledWindow()
    {
        tolve::RoundaboutMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("TOLVE"));
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
