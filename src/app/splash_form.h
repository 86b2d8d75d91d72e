#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;

namespace tolve {

// The start-up picture with the application title and version, shown while
// the program prepares its data folder and main window.
class SplashForm : public QWidget {
    Q_OBJECT
public:
    explicit SplashForm(QWidget* parent = nullptr);
    QLabel* labAppName() const { return labAppName_; }
    // Shows the window and paints it on the screen at once, so that it stays
    // on show while the caller handles no window events.
    void ShowPainted();

private:
    QLabel* picSplash_ = nullptr;
    QLabel* labAppName_ = nullptr;
};

// Help > About: the application title and version and the terms of use.
class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget* parent = nullptr);
    QLabel* Label1() const { return label1_; }

private:
    QLabel* label1_ = nullptr;
};

} // namespace tolve
