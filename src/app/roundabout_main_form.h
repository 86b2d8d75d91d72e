#pragma once

#include <QMainWindow>

namespace tolve {

// The main window of the application.
class RoundaboutMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit RoundaboutMainForm(QWidget* parent = nullptr);
};

} // namespace tolve
