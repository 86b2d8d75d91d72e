#pragma once

#include <QDialog>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QLineEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QPointF;

namespace tolve {

class AppPrompt;

// The preview of the north direction: a small arrow turned by the working
// direction (degrees, a bearing clockwise from up) on a light cyan ground.
class NorthArrowPreview : public QWidget {
    Q_OBJECT
public:
    explicit NorthArrowPreview(QWidget* parent = nullptr);
    void SetDirection(double degrees);
    double Direction() const { return degrees_; }

    // The five strokes of the arrow for a direction in degrees on a preview
    // of width by height units: shaft, base of the head, the two sides of
    // the head and the bar through the pivot, in that order.
    static std::vector<std::pair<QPointF, QPointF>> ArrowStrokes(double degrees, double width, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double degrees_ = 0;
};

// The "Preferences" dialog of the View menu: the scale factor N of the
// drawing scale 1 : N and the north direction, in degrees, with a preview.
// The caller hands both values in, shows the dialog and takes them back when
// IsDirty says it was closed with OK.
//
// A scale from 1 to 100000 is accepted (the drawing divides by it); a
// direction from -360 to 360 degrees is accepted, and DirNorth answers it
// as radians within [0, 2 pi). A text that is not a number is ignored.
// Cancel, Esc and the title-bar button leave IsDirty false.
class ViewPreferencesForm : public QDialog {
    Q_OBJECT
public:
    static constexpr double MinScaleFactor = 1;
    static constexpr double MaxScaleFactor = 100000;

    explicit ViewPreferencesForm(AppPrompt& prompt, QWidget* parent = nullptr);

    double ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(double value) { scaleFactor_ = value; }
    // Radians; the committed direction is held in degrees.
    double DirNorth() const;
    void SetDirNorth(double radians);
    bool IsDirty() const { return dirty_; }
    void Clean() { dirty_ = false; }

    // The values being edited.
    double WorkingScale() const { return workingScale_; }
    double WorkingDirection() const { return workingDirection_; }

    QLineEdit* txtData(int index) const { return txtData_.at(static_cast<std::size_t>(index)); }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    NorthArrowPreview* picDirNorth() const { return preview_; }

    // The fields' commit steps (run when a field loses the focus, and for
    // both fields by OK). False when the value was refused with a message.
    bool CommitScaleText();
    bool CommitDirectionText();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadControls();
    void ButtonClicked(int index);

    AppPrompt& prompt_;
    double scaleFactor_ = 100;
    double directionDegrees_ = 0;
    double workingScale_ = 100;
    double workingDirection_ = 0;
    bool dirty_ = false;
    bool committing_ = false;

    std::array<QLineEdit*, 2> txtData_{};
    std::array<QPushButton*, 2> buttons_{};
    NorthArrowPreview* preview_ = nullptr;
};

} // namespace tolve
