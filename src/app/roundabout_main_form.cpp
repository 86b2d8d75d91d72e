#include "app/roundabout_main_form.h"

namespace tolve {

RoundaboutMainForm::RoundaboutMainForm(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("TOLVE"));
    resize(1024, 768);
}

} // namespace tolve
