/*
 * Shows and edits the export centre of a roundabout description in a small fixed-size modal dialog
 * with two text boxes and an OK button. SetRndaboutData must be called before showing, because it
 * loads the current X and Y into the boxes and remembers them. OKClicked writes each valid number
 * straight into the description and closes only when both are valid. reject, reached through Esc
 * or through closeEvent, writes the remembered values back and marks the dialog as cancelled.
 */
#include "app/export_centre_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_numbers.h"
#include "model/centre_area.h"
#include "model/number_format.h"
#include "model/roundabout_data.h"

namespace tolve {
namespace {

// Fixed conversion from twips to pixels, used only to turn twip sizes into minimum widths.
constexpr double TwipsPerPixel = 15.0;

QRect TwipRect(int left, int top, int width, int height)
{
    // Rounds to the nearest pixel: 1455 twips gives 97 pixels and 1215 twips gives 81.
    auto px = [](int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); };
    return {px(left), px(top), px(width), px(height)};
}

} // namespace

ExportCentreCoords::ExportCentreCoords(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportCentreCoords"));
    setWindowTitle(QStringLiteral("Export settings"));
    // A fixed-size dialog whose title bar has only the close button; CustomizeWindowHint removes
    // the others.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);
    // Laid out as a grid rather than at fixed places, so that the texts fit
    // whatever the system's font.
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };
    grid->addWidget(label("Label4", "Export settings: Roundabout centre coordinates"), 0, 1, 1, 3);
    grid->addWidget(label("Label1", "(translate exported geometry to this location)"), 1, 1, 1, 3);
    grid->addWidget(label("Label2", "Centre X"), 2, 0);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMinimumWidth(TwipRect(0, 0, 1455, 285).width());
    grid->addWidget(text1_, 2, 1);
    grid->addWidget(label("Label3", "Centre Y"), 3, 0);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMinimumWidth(TwipRect(0, 0, 1455, 285).width());
    grid->addWidget(text2_, 3, 1);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setToolTip(QStringLiteral("Close this window."));
    cmdOK_->setMinimumWidth(TwipRect(0, 0, 1215, 375).width());
    // Turning off both default flags keeps Enter in a text box from pressing OK on its own.
    cmdOK_->setAutoDefault(false);
    cmdOK_->setDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { OKClicked(); });
    grid->addWidget(cmdOK_, 3, 3);
    grid->setColumnStretch(2, 1);
    // The dialog takes the layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(text1_, text2_);
    setTabOrder(text2_, cmdOK_);
    text1_->setFocus(Qt::OtherFocusReason);
}

QString ExportCentreCoords::CentreText(double value) { return QString::fromStdString(DialogNumbers::Fixed(value, 8)); }

void ExportCentreCoords::SetRndaboutData(RoundaboutDataClass* data)
{
    data_ = data;
    // Cleared on every call, so a dialog that is shown again does not report an earlier cancel.
    cancelled_ = false;
    if (data_ == nullptr) {
        return;
    }
    // These opened values are what reject writes back.
    openedX_ = data_->CentreArea().ExportCentrePointX();
    openedY_ = data_->CentreArea().ExportCentrePointY();
    text1_->setText(CentreText(openedX_));
    text2_->setText(CentreText(openedY_));
}

void ExportCentreCoords::OKClicked()
{
    if (data_ == nullptr) {
        done(QDialog::Accepted);
        return;
    }
    const auto x = ParseDecimal(TrimBlanks(text1_->text().toStdString()));
    const auto y = ParseDecimal(TrimBlanks(text2_->text().toStdString()));
    // Each box that parses is stored at once, even when the other does not. For example, "12.5"
    // with "abc" stores X = 12.5 and leaves the dialog open; a later Esc restores the opened X.
    if (x) {
        data_->CentreArea().SetExportCentrePointX(*x);
    }
    if (y) {
        data_->CentreArea().SetExportCentrePointY(*y);
    }
    if (x && y) {
        done(QDialog::Accepted);
    }
}

void ExportCentreCoords::reject()
{
    cancelled_ = true;
    if (data_ != nullptr) {
        CentreAreaClass& centre = data_->CentreArea();
        // The setter is called only when the value differs from the opened one.
        if (centre.ExportCentrePointX() != openedX_) {
            centre.SetExportCentrePointX(openedX_);
        }
        if (centre.ExportCentrePointY() != openedY_) {
            centre.SetExportCentrePointY(openedY_);
        }
    }
    done(QDialog::Rejected);
}

void ExportCentreCoords::closeEvent(QCloseEvent* event)
{
    // After done() the dialog is hidden, so a close event that arrives later does not run reject a
    // second time.
    if (isVisible()) {
        reject();
    }
    event->accept();
}

} // namespace tolve
