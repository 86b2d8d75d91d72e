/*
 * Implements the two path detail dialogs, which turn check boxes and a leg choice into a list of
 * vehicle path identities. The shared base loads the dialog once, on its first showing, then calls
 * the subclass's Activate on every showing. Every button goes through ButtonClicked: OK has the
 * subclass rebuild the work list, copies that list into the caller's list, runs AfterOK and hides
 * the dialog, while Cancel just hides it. Leg types decide which legs take part: types 1 and 3
 * count as entries, and types 2 and 3 as exits. A description with fewer than two circulating
 * lanes disables the lane-specific choices.
 */
#include "app/path_detail_forms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/window_placement.h"
#include "model/centre_area.h"
#include "model/file_object.h"
#include "model/leg.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "model/utility_file_ops.h"

namespace tolve {
namespace {

QFont IncludeFont(const QFont& base)
{
    QFont font = base;
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

// The leg number of a list entry: its text as a number, rounded; 0 for no
// entry.
int16_t LegOfText(const QString& text)
{
    // For example, " 3 " gives 3 and "2.6" gives 3, and under the default rounding mode "2.5"
    // gives 2. Text that is not a number, or lies beyond ±32767, gives 0.
    const auto value = ParseDecimal(TrimBlanks(text.toStdString()));
    if (!value || std::fabs(*value) > 32767.0) {
        return 0;
    }
    return static_cast<int16_t>(std::nearbyint(*value));
}

// Any other type, including the 0 answered for a missing leg, takes part neither as an entry nor
// as an exit.
bool HasApproach(int16_t type) { return type == 1 || type == 3; }
bool HasDeparture(int16_t type) { return type == 2 || type == 3; }

} // namespace

void AppendVPathID(VPathIDListClass& list, int16_t from, int16_t to, int16_t type)
{
    // Relies on AddVPathID growing the count by one, so the new count is the index of the new last
    // entry.
    list.AddVPathID();
    const int16_t last = list.NoOfVPaths();
    list.SetFromLeg(last, from);
    list.SetToLeg(last, to);
    list.SetVPathType(last, type);
}

// ------------------------------------------------------------ shared part

VPathDetailsDialog::VPathDetailsDialog(QWidget* parent) : QDialog(parent) {}

void VPathDetailsDialog::MakeFixedDialog(const char* caption)
{
    setWindowTitle(QString::fromUtf8(caption));
    // The close button is kept, and the minimise and maximise buttons are dropped.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);
    if (layout() != nullptr) {
        // The dialog takes its layout's size hint and cannot be resized by the user.
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

QPushButton* VPathDetailsDialog::MakeButton(const char* caption, int16_t index)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QStringLiteral("cmdButton%1").arg(index));
    // With auto-default off, a button does not become the dialog's default when it takes focus.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, index] { ButtonClicked(index); });
    return button;
}

void VPathDetailsDialog::EnsureLoaded()
{
    if (loaded_) {
        return;
    }
    loaded_ = true;
    // Only loading clears the work list; later showings keep the controls and the list as they
    // were.
    workList_.Initialize();
}

void VPathDetailsDialog::showEvent(QShowEvent* event)
{
    // Captured before EnsureLoaded sets the flag, so the first showing after a load or reload is
    // centred.
    const bool loading = !loaded_;
    EnsureLoaded();
    Activate();
    // Only for showings the program asks for; a showing caused by the window system leaves size
    // and place alone.
    if (!event->spontaneous()) {
        // Sized by its controls as the activation has just filled them. A
        // caption set now has only asked its frame's layout to run again,
        // and that layout would tell the dialog's own layout later: the
        // layouts run here, innermost first, before the size is measured.
        const QList<QWidget*> inner = findChildren<QWidget*>();
        for (auto widget = inner.crbegin(); widget != inner.crend(); ++widget) {
            if ((*widget)->layout() != nullptr) {
                (*widget)->layout()->activate();
            }
        }
        if (layout() != nullptr) {
            layout()->activate();
        }
        adjustSize();
        // Centred when loaded, and again when its size differs from its last
        // showing; otherwise back where it was last shown. Placed on every
        // showing, by the client area's own position, wholly on the screen.
        if (loading || !lastPlace_.isValid() || lastPlace_.size() != size()) {
            WindowPlacement::CentreOnScreen(*this);
        } else {
            WindowPlacement::ReturnTo(*this, lastPlace_);
        }
    }
    QDialog::showEvent(event);
}

void VPathDetailsDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        // Remembered only when the program hides the dialog (OK or Cancel), not when the window
        // system does.
        lastPlace_ = geometry();
    }
    QDialog::hideEvent(event);
}

void VPathDetailsDialog::closeEvent(QCloseEvent* event)
{
    // The event is accepted in both cases, so a visible dialog is cancelled and a hidden one is
    // unloaded.
    Unload();
    event->accept();
}

void VPathDetailsDialog::Unload()
{
    if (isVisible()) {
        ButtonClicked(CommandCancel);
    } else if (loaded_) {
        loaded_ = false;
        ResetControls();
        workList_.Initialize();
    }
}

void VPathDetailsDialog::reject() { ButtonClicked(CommandCancel); }

void VPathDetailsDialog::ButtonClicked(int16_t index)
{
    // Stored first, so the caller can read the code of the button that ended the dialog.
    commandButton_ = index;
    if (index == CommandOK) {
        // The work list is rebuilt from the controls and then copied; without a caller's list, the
        // result stays only in WorkList.
        BuildSelection();
        if (selList_ != nullptr) {
            workList_.CopyDataTo(*selList_);
        }
        AfterOK();
        done(QDialog::Accepted);
    } else if (index == CommandCancel) {
        // Cancel leaves both the work list and the caller's list untouched.
        done(QDialog::Rejected);
    } else {
        OtherButton(index);
    }
}

int16_t VPathDetailsDialog::NoOfCirculatingLanes() const
{
    if (data_ == nullptr) {
        return 0;
    }
    return data_->CentreArea().NoOfCirculatingLanes();
}

int16_t VPathDetailsDialog::NoOfLegs() const { return data_ == nullptr ? 0 : data_->NoOfLegs(); }

int16_t VPathDetailsDialog::LegTypeOf(int16_t leg) const
{
    // A missing description or leg answers 0, which HasApproach and HasDeparture both reject.
    if (data_ == nullptr || data_->Leg(leg) == nullptr) {
        return 0;
    }
    return data_->Leg(leg)->legType();
}

// ------------------------------------------------------------- path types

SelectAllVPathsDetailsForm::SelectAllVPathsDetailsForm(QWidget* parent) : VPathDetailsDialog(parent)
{
    setObjectName(QStringLiteral("SelectAllVPathsDetailsForm"));
    auto* grid = new QGridLayout(this);
    label1_ = new QLabel(QStringLiteral("Include : "), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(IncludeFont(font()));
    grid->addWidget(label1_, 0, 0);
    const char* captions[3] = {"Cross All Lanes Paths", "Stay In Inner Lane Paths", "Stay In Outer Lane Paths"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), this);
        box->setObjectName(QStringLiteral("chkData%1").arg(i));
        chkData_[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i + 1, 0);
    }
    buttons_[0] = MakeButton("OK", 0);
    buttons_[1] = MakeButton("Cancel", 1);
    grid->addWidget(buttons_[0], 0, 1);
    grid->addWidget(buttons_[1], 1, 1);
    grid->setColumnMinimumWidth(0, 220);
    MakeFixedDialog("Select Types of Vehicle Paths");
}

void SelectAllVPathsDetailsForm::ResetControls()
{
    // Restores the multi-lane caption that ApplyLaneRules may have replaced.
    chkData_[0]->setText(QStringLiteral("Cross All Lanes Paths"));
    for (QCheckBox* box : chkData_) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}

void SelectAllVPathsDetailsForm::Activate()
{
    // Lane rules are applied only when the caller has asked for a refresh, so a changed lane count
    // shows only after SetToRefresh(true).
    if (!ToRefresh()) {
        return;
    }
    ApplyLaneRules();
    SetToRefresh(false);
}

void SelectAllVPathsDetailsForm::ApplyLaneRules()
{
    chkData_[0]->setEnabled(true);
    // With fewer than two lanes, the first box stands for all paths, and the other two are cleared
    // and disabled. With two or more lanes, all three are enabled and their ticks are left as they
    // were.
    if (NoOfCirculatingLanes() < 2) {
        chkData_[0]->setText(QStringLiteral("Single Lane Roundabout Paths"));
        for (int i = 1; i <= 2; ++i) {
            chkData_[static_cast<std::size_t>(i)]->setEnabled(false);
            chkData_[static_cast<std::size_t>(i)]->setChecked(false);
        }
    } else {
        chkData_[0]->setText(QStringLiteral("Cross All Lanes Paths"));
        chkData_[1]->setEnabled(true);
        chkData_[2]->setEnabled(true);
    }
}

void SelectAllVPathsDetailsForm::BuildSelection()
{
    // Rebuilt from empty on each OK, so entries never pile up across showings; with no box checked
    // the list stays empty.
    workList_ = VPathIDListClass();
    const bool cal = chkData_[0]->isChecked();
    const bool siil = chkData_[1]->isChecked();
    const bool siol = chkData_[2]->isChecked();
    if (!cal && !siil && !siol) {
        return;
    }
    // Entries are ordered by entry leg, then exit leg, then type 1, 2, 3. For example, leg 1 of
    // type 1 and leg 2 of type 2, with the first and third boxes checked, give {1,2,1} and
    // {1,2,3}. A type-3 leg also gets paths to itself.
    for (int16_t i = 1; i <= NoOfLegs(); ++i) {
        for (int16_t j = 1; j <= NoOfLegs(); ++j) {
            if (!HasApproach(LegTypeOf(i)) || !HasDeparture(LegTypeOf(j))) {
                continue;
            }
            if (cal) {
                AppendVPathID(workList_, i, j, 1);
            }
            if (siil) {
                AppendVPathID(workList_, i, j, 2);
            }
            if (siol) {
                AppendVPathID(workList_, i, j, 3);
            }
        }
    }
}

// --------------------------------------------------------------- from leg

SelectAllVPathsFromLegDetailsForm::SelectAllVPathsFromLegDetailsForm(QWidget* parent) : VPathDetailsDialog(parent)
{
    setObjectName(QStringLiteral("SelectAllVPathsFromLegDetailsForm"));
    auto* grid = new QGridLayout(this);
    auto* legRow = new QHBoxLayout;
    label2_ = new QLabel(QStringLiteral("Show All Paths from Leg "), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboData_ = new QComboBox(this);
    cboData_->setObjectName(QStringLiteral("cboData0"));
    cboData_->setEditable(false);
    cboData_->setMinimumContentsLength(4);
    legRow->addWidget(label2_);
    legRow->addWidget(cboData_);
    legRow->addStretch();
    grid->addLayout(legRow, 0, 0);
    labTextInclude_ = new QLabel(QStringLiteral("Include : "), this);
    labTextInclude_->setObjectName(QStringLiteral("labTextInclude"));
    labTextInclude_->setFont(IncludeFont(font()));
    grid->addWidget(labTextInclude_, 1, 0);
    const char* captions[3] = {"Cross All Lanes Paths", "Stay In Inner Lane Paths", "Stay In Outer Lane Paths"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(captions[i]), this);
        box->setObjectName(QStringLiteral("chkData%1").arg(i));
        chkData_[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, i + 2, 0);
    }
    buttons_[0] = MakeButton("OK", 0);
    buttons_[1] = MakeButton("Cancel", 1);
    grid->addWidget(buttons_[0], 0, 1);
    grid->addWidget(buttons_[1], 1, 1);
    grid->setColumnMinimumWidth(0, 240);
    MakeFixedDialog("Select All Vehicle Paths From Leg");
}

void SelectAllVPathsFromLegDetailsForm::ResetControls()
{
    // Resetting empties the leg list; Activate fills it again only when a refresh has been asked
    // for.
    cboData_->clear();
    labTextInclude_->setEnabled(true);
    for (QCheckBox* box : chkData_) {
        box->setChecked(false);
        box->setEnabled(true);
    }
}

void SelectAllVPathsFromLegDetailsForm::Activate()
{
    if (!ToRefresh()) {
        return;
    }
    FillLegList();
    ApplyLaneRules();
    SetToRefresh(false);
}

void SelectAllVPathsFromLegDetailsForm::FillLegList()
{
    cboData_->clear();
    for (int16_t i = 1; i <= NoOfLegs(); ++i) {
        // Only legs that accept approaching traffic are offered, in leg order, and the first one
        // is selected.
        if (HasApproach(LegTypeOf(i))) {
            cboData_->addItem(QString::number(i));
        }
    }
    if (cboData_->count() > 0) {
        cboData_->setCurrentIndex(0);
    }
}

void SelectAllVPathsFromLegDetailsForm::ApplyLaneRules()
{
    // Unlike the other dialog, a single lane disables all three boxes; BuildSelection then counts
    // the first as checked.
    const bool multiLane = NoOfCirculatingLanes() >= 2;
    labTextInclude_->setEnabled(multiLane);
    for (QCheckBox* box : chkData_) {
        box->setEnabled(multiLane);
        if (!multiLane) {
            box->setChecked(false);
        }
    }
}

int16_t SelectAllVPathsFromLegDetailsForm::SelectedFromLeg() const
{
    return cboData_->count() == 0 ? int16_t{0} : LegOfText(cboData_->currentText());
}

void SelectAllVPathsFromLegDetailsForm::BuildSelection()
{
    workList_ = VPathIDListClass();
    const bool singleLane = NoOfCirculatingLanes() < 2;
    // A single-lane roundabout always gives type-1 paths, even though its boxes are cleared and
    // disabled.
    const bool cal = chkData_[0]->isChecked() || singleLane;
    const bool siil = chkData_[1]->isChecked();
    const bool siol = chkData_[2]->isChecked();
    if (!cal && !siil && !siol) {
        return;
    }
    const int16_t from = SelectedFromLeg();
    // For example, from leg 1 with exit legs 2 and 3 on a single-lane roundabout, the list is
    // {1,2,1}, {1,3,1}.
    for (int16_t j = 1; j <= NoOfLegs(); ++j) {
        if (!HasDeparture(LegTypeOf(j))) {
            continue;
        }
        if (cal) {
            AppendVPathID(workList_, from, j, 1);
        }
        if (siil) {
            AppendVPathID(workList_, from, j, 2);
        }
        if (siol) {
            AppendVPathID(workList_, from, j, 3);
        }
    }
}

void SelectAllVPathsFromLegDetailsForm::AfterOK() { SaveSettings(); }

std::filesystem::path SelectAllVPathsFromLegDetailsForm::SettingsFile() const
{
    // A project name that does not name an existing file falls back to default.ini, so an unsaved
    // project writes there.
    if (!DataFilename().empty() && UtilityFileOps::FileExists(DataFilename())) {
        return DataFilename();
    }
    return UserDataFile("default.ini");
}

void SelectAllVPathsFromLegDetailsForm::SaveSettings()
{
    const bool singleLane = NoOfCirculatingLanes() < 2;
    try {
        FileObject file;
        file.SetFileName(SettingsFile());
        // CALPaths is written as BuildSelection used it, so a single-lane choice is stored as set
        // even with its box cleared.
        file.KeyValueWrite(SettingsSection, "FromLeg", FormatInteger(SelectedFromLeg() < 0 ? 0 : SelectedFromLeg()));
        file.KeyValueWrite(SettingsSection, "CALPaths", FormatFlag(chkData_[0]->isChecked() || singleLane));
        file.KeyValueWrite(SettingsSection, "SIILPaths", FormatFlag(chkData_[1]->isChecked()));
        file.KeyValueWrite(SettingsSection, "SIOLPaths", FormatFlag(chkData_[2]->isChecked()));
        file.Flush();
    } catch (...) {
        // Nothing reads the section back: a file that cannot be written
        // (a read-only project file) costs the user nothing.
    }
}

} // namespace tolve
