/*
 * Provides the View Preferences dialog and its north-arrow preview. The caller's values stay as
 * the committed values until OK. Showing the dialog copies them into working values and the two
 * fields. A field is committed when it loses the focus, and both fields are committed when OK is
 * pressed: text that is not a number leaves the working value as it was, and a number out of range
 * is refused with a message, with the focus put back. The committing_ flag stops the focus-out
 * handler from starting a second commit while a commit or a load is running.
 */
#include "app/view_preferences_form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_prompt.h"
#include "dialogs/window_placement.h"
#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "model/number_format.h"

namespace tolve {
namespace {

const char* const OutOfRangeTitle = "Value out of range";

// Infinity and NaN show as "0". With decimals 0 the number is written as a whole number; otherwise
// it gets that many fixed decimals.
std::string ShownNumber(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return "0";
    }
    return decimals == 0 ? FormatWholeNumber(value) : FormatFixed(value, decimals);
}

} // namespace

// ----------------------------------------------------------------- preview

NorthArrowPreview::NorthArrowPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picDirNorth"));
    // ArrowStrokes maps a 200-unit square onto the widget, so this fixed 100 by 100 size gives two
    // units to a pixel.
    setFixedSize(100, 100);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(ground);
}

void NorthArrowPreview::SetDirection(double degrees)
{
    degrees_ = degrees;
    update();
}

std::vector<std::pair<QPointF, QPointF>> NorthArrowPreview::ArrowStrokes(double degrees, double width, double height)
{
    // Every point is found from the pivot B by distance and bearing: the tip 90 ahead, M 30 ahead,
    // the shaft end E 30 behind, and pairs 15 to either side of M and of B.
    const double a = degrees * Pi / 180;
    const PointRecord B{-7, 7, 0};
    const PointRecord T = Geometry::GetPointAtBearing(B, 90, a);
    const PointRecord M = Geometry::GetPointAtBearing(B, 30, a);
    const PointRecord MR = Geometry::GetPointAtBearing(M, 15, a + Pi / 2);
    const PointRecord ML = Geometry::GetPointAtBearing(M, 15, a - Pi / 2);
    const PointRecord BR = Geometry::GetPointAtBearing(B, 15, a + Pi / 2);
    const PointRecord BL = Geometry::GetPointAtBearing(B, 15, a - Pi / 2);
    const PointRecord E = Geometry::GetPointAtBearing(B, 30, a + Pi);
    // Maps x from -100..100 to 0..width and flips y, because screen y grows downward. For example,
    // B (-7, 7) on a 100 by 100 preview lands at (46.5, 46.5).
    auto map = [width, height](const PointRecord& p) {
        return QPointF(static_cast<float>(width * (p.X + 100) / 200), static_cast<float>(height * (100 - p.Y) / 200));
    };
    return {{map(M), map(E)}, {map(MR), map(ML)}, {map(T), map(MR)}, {map(T), map(ML)}, {map(BR), map(BL)}};
}

void NorthArrowPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    // The strokes are recomputed on each paint from the widget's current size.
    for (const auto& stroke : ArrowStrokes(degrees_, width(), height())) {
        painter.drawLine(stroke.first, stroke.second);
    }
}

// ------------------------------------------------------------------ dialog

ViewPreferencesForm::ViewPreferencesForm(AppPrompt& prompt, QWidget* parent) : QDialog(parent), prompt_(prompt)
{
    setObjectName(QStringLiteral("ViewPreferencesForm"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);

    auto* outer = new QGridLayout(this);
    auto* scaleFrame = new QGroupBox(QStringLiteral("Scale Factor"), this);
    scaleFrame->setObjectName(QStringLiteral("fraData0"));
    auto* scaleRow = new QHBoxLayout(scaleFrame);
    auto* label1 = new QLabel(QStringLiteral("1 : "), scaleFrame);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtData_[0] = new QLineEdit(scaleFrame);
    scaleRow->addWidget(label1);
    scaleRow->addWidget(txtData_[0]);

    auto* directionFrame = new QGroupBox(QStringLiteral("Direction North"), this);
    directionFrame->setObjectName(QStringLiteral("fraData1"));
    auto* directionRow = new QHBoxLayout(directionFrame);
    preview_ = new NorthArrowPreview(directionFrame);
    txtData_[1] = new QLineEdit(directionFrame);
    directionRow->addWidget(preview_);
    directionRow->addWidget(txtData_[1]);
    for (int i = 0; i < 2; ++i) {
        txtData_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtData%1").arg(i));
        txtData_[static_cast<std::size_t>(i)]->installEventFilter(this);
    }

    const char* captions[2] = {"OK", "Cancel"};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        button->setAutoDefault(false);
        // The index is captured: 0 is OK and 1 is Cancel.
        connect(button, &QPushButton::clicked, this, [this, i] { ButtonClicked(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    outer->addWidget(scaleFrame, 0, 0);
    outer->addWidget(directionFrame, 1, 0);
    outer->addLayout(buttons, 0, 1, 2, 1);
    // The dialog is held to its layout's size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtData_[0], txtData_[1]);
    setTabOrder(txtData_[1], buttons_[0]);
    setTabOrder(buttons_[0], buttons_[1]);
}

double ViewPreferencesForm::DirNorth() const
{
    // For example, -90 degrees gives -pi/2 from fmod and 3 pi/2 after the correction. An infinite
    // value gives NaN from fmod and returns 0.
    double radians = std::fmod(directionDegrees_ * Pi / 180, TwoPi);
    if (!std::isfinite(radians)) {
        return 0;
    }
    if (radians < 0) {
        radians += TwoPi;
    }
    // A tiny negative plus 2 pi can round to exactly 2 pi; that case is mapped to 0 to keep the
    // result below 2 pi.
    if (radians >= TwoPi) {
        radians = 0;
    }
    // Adding 0.0 turns a -0.0 (from fmod of -0.0) into +0.0.
    return radians + 0.0;
}

// There is no range check here; 3 pi/2 is stored as 270 degrees.
void ViewPreferencesForm::SetDirNorth(double radians) { directionDegrees_ = radians * 180 / Pi; }

void ViewPreferencesForm::showEvent(QShowEvent* event)
{
    // The fields are filled before the dialog appears, and the focus goes to the scale field
    // afterwards.
    LoadControls();
    QDialog::showEvent(event);
    txtData_[0]->setFocus(Qt::OtherFocusReason);
}

void ViewPreferencesForm::LoadControls()
{
    adjustSize();
    WindowPlacement::CentreOnScreen(*this);
    workingScale_ = scaleFactor_;
    workingDirection_ = directionDegrees_;
    // The flag is saved and restored rather than cleared, so a load during a commit leaves it set.
    const bool was = committing_;
    committing_ = true;
    txtData_[0]->setText(QString::fromStdString(ShownNumber(workingScale_, 0)));
    txtData_[1]->setText(QString::fromStdString(ShownNumber(workingDirection_, 4)));
    committing_ = was;
    preview_->SetDirection(workingDirection_);
}

bool ViewPreferencesForm::CommitScaleText()
{
    // The trimmed text goes back into the field. Text that is not a number returns true and keeps
    // the earlier working scale, though the field still shows the text.
    const std::string text = TrimBlanks(txtData_[0]->text().toStdString());
    txtData_[0]->setText(QString::fromStdString(text));
    const auto value = ParseDecimal(text);
    if (!value) {
        return true;
    }
    // Both limits are inclusive: 0.5 is refused and 250 is taken. The focus goes back to the
    // field, so the user stays on it.
    if (*value < MinScaleFactor || *value > MaxScaleFactor) {
        prompt_.Message("Scale factor must be in the range 1 .. 100000", OutOfRangeTitle, AppPrompt::Icon::None);
        txtData_[0]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    workingScale_ = *value;
    return true;
}

bool ViewPreferencesForm::CommitDirectionText()
{
    const std::string text = TrimBlanks(txtData_[1]->text().toStdString());
    txtData_[1]->setText(QString::fromStdString(text));
    const auto value = ParseDecimal(text);
    if (!value) {
        return true;
    }
    if (*value < -360 || *value > 360) {
        prompt_.Message("Direction north must be in the range -360 .. 360 degrees (in bearings)", OutOfRangeTitle,
                        AppPrompt::Icon::None);
        txtData_[1]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The preview turns only for an accepted direction.
    workingDirection_ = *value;
    preview_->SetDirection(workingDirection_);
    return true;
}

bool ViewPreferencesForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two fields are acted on. The event is always passed on to the base class, so this
    // filter never consumes one.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = txtData_[static_cast<std::size_t>(i)];
        if (watched != field) {
            continue;
        }
        if (event->type() == QEvent::FocusIn) {
            // On entry the text is trimmed and selected, so typing replaces it.
            field->setText(QString::fromStdString(TrimBlanks(field->text().toStdString())));
            field->selectAll();
        } else if (event->type() == QEvent::FocusOut && !committing_) {
            // Leaving the window (a message box included) is not leaving
            // the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box shown by a commit takes the focus with one of these reasons; skipping
            // them and setting committing_ keeps that message from starting another commit. Focus
            // lost while the dialog is hidden is not committed either.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible()) {
                committing_ = true;
                if (i == 0) {
                    CommitScaleText();
                } else {
                    CommitDirectionText();
                }
                committing_ = false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ViewPreferencesForm::ButtonClicked(int index)
{
    if (index == 0) {
        committing_ = true;
        // The && stops at the first refusal: a bad scale leaves the direction uncommitted and the
        // dialog open.
        const bool accepted = CommitScaleText() && CommitDirectionText();
        committing_ = false;
        if (!accepted) {
            return;
        }
        // The committed values change only after both fields pass.
        scaleFactor_ = workingScale_;
        directionDegrees_ = workingDirection_;
        dirty_ = true;
        done(QDialog::Accepted);
    } else {
        // Cancel also clears a dirty flag the caller has not yet taken.
        dirty_ = false;
        done(QDialog::Rejected);
    }
}

// Esc reaches reject, so it acts as Cancel.
void ViewPreferencesForm::reject() { ButtonClicked(1); }

void ViewPreferencesForm::closeEvent(QCloseEvent* event)
{
    // A title-bar close while the dialog is shown counts as Cancel. done hides the dialog, so a
    // close that comes after OK or Cancel does not run ButtonClicked again.
    if (isVisible()) {
        ButtonClicked(1);
    }
    event->accept();
}

} // namespace tolve
