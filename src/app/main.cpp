#include <QApplication>

#include "app/roundabout_main_form.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOLVE"));
    tolve::RoundaboutMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
