/*
 * Builds the list of vehicle path identities the main window draws, from one of nine radio
 * options. The constructor creates the radio buttons, five leg frames holding six leg lists, and
 * three push buttons, then creates three detail dialogs, registers all four forms with MainModule
 * for unloading, and calls Load. Before each showing the main window passes its data and list,
 * then calls Init_WkData, which resets the controls when the dialog is fresh or the numbers of
 * legs or lanes have changed. The detail options edit workList_ in place through their detail
 * dialogs. The accident options rebuild workList_ on OK from a generated copy of the roundabout,
 * and OK then copies workList_ into the main window's list.
 */
#include "app/path_display_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_prompt.h"
#include "app/form_unloader.h"
#include "app/main_module.h"
#include "app/path_detail_forms.h"
#include "app/single_path_grid_form.h"
#include "dialogs/window_placement.h"
#include "model/centre_area.h"
#include "model/error_reporter.h"
#include "model/leg.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/roundabout_data.h"
#include "roundabout/roundabout.h"

namespace tolve {
namespace {

// Indexed by option number: radio button i gets caption i and button-group id i, so an index into
// optData_ is an Option value.
const char* const OptionCaptions[9] = {
    "Do Not Show Any Paths",
    "Show All Paths of Selected Type",
    "Show All Paths From Leg of Selected Type",
    "Show Selected Paths",
    "Show Single Vehicle Accident Paths",
    "Show Approaching Rear-End Accident Paths",
    "Show Entering/Circulating Accident Paths",
    "Show Exiting/Circulating Accident Paths",
    "Show Sideswipe Accident Paths",
};

// The leg frame of each accident option (options 4..8 -> frames 0..4).
int FrameOfOption(int option) { return option >= 4 && option <= 8 ? option - 4 : -1; }

// One path of the given type from leg to the exit leg of each accident
// record (1..count, fetched by recordAt) that starts on leg; none for leg 0.
template <class RecordAt>
VPathIDListClass PathsFromLeg(int16_t count, RecordAt recordAt, int16_t leg, int16_t pathType)
{
    VPathIDListClass list;
    if (leg == 0) {
        return list;
    }
    // Accident records are numbered from 1 to count inclusive, and a null record is skipped.
    for (int16_t i = 1; i <= count; ++i) {
        const auto* record = recordAt(i);
        if (record != nullptr && record->FromLeg() == leg) {
            AppendVPathID(list, leg, record->ToLeg(), pathType);
        }
    }
    return list;
}

} // namespace

SelectVehiclePathsForm::SelectVehiclePathsForm(AppPrompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt)
{
    setObjectName(QStringLiteral("SelectVehiclePathsForm"));
    setWindowTitle(QStringLiteral("Select Vehicle Paths to be Displayed"));
    // A fixed-size dialog that keeps only the title bar and close button; the close button reaches
    // closeEvent, and Esc reaches reject.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);

    auto* outer = new QGridLayout(this);
    label1_ = new QLabel(QStringLiteral("Left turn vehicle paths are drawn and used like any other path.  "
                                        "A movement whose path cannot be fitted is not drawn or used."),
                         this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    QFont noteFont = label1_->font();
    noteFont.setPointSizeF(9.75);
    noteFont.setBold(true);
    label1_->setFont(noteFont);
    label1_->setStyleSheet(QStringLiteral("color: rgb(128, 128, 255);"));
    outer->addWidget(label1_, 0, 0, 1, 2);

    auto* options = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(OptionCaptions[i]), this);
        button->setObjectName(QStringLiteral("optData%1").arg(i));
        group->addButton(button, i);
        optData_[static_cast<std::size_t>(i)] = button;
        // Clicking a radio button updates the controls at once. setChecked from code emits no
        // clicked signal, so the other methods call UpdateControls themselves.
        connect(button, &QRadioButton::clicked, this, [this, i] { UpdateControls(static_cast<int16_t>(i)); });
    }
    // Frames 0 to 3 each hold one "For Leg" list, with the same index in labData_ and cboData_.
    // Frame 4 holds lists 4 and 5, the From and To legs of the sideswipe option.
    for (int f = 0; f < 5; ++f) {
        auto* frame = new QWidget(this);
        frame->setObjectName(QStringLiteral("fraData%1").arg(f));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(24, 0, 0, 4);
        fraData_[static_cast<std::size_t>(f)] = frame;
        auto addLegList = [&](int index, const char* caption) {
            auto* label = new QLabel(QString::fromUtf8(caption), frame);
            label->setObjectName(QStringLiteral("labData%1").arg(index));
            auto* list = new QComboBox(frame);
            list->setObjectName(QStringLiteral("cboData%1").arg(index));
            list->setEditable(false);
            list->setMinimumContentsLength(4);
            labData_[static_cast<std::size_t>(index)] = label;
            cboData_[static_cast<std::size_t>(index)] = list;
            row->addWidget(label);
            row->addWidget(list);
        };
        if (f < 4) {
            addLegList(f, "For Leg ");
        } else {
            addLegList(4, "From Leg ");
            addLegList(5, "To Leg ");
        }
        row->addStretch();
    }
    // Top to bottom: 0, 1, 2, 3, 5, 6, 4, 8, 7, each accident option with its
    // leg controls below it.
    for (int option : {0, 1, 2, 3, 5, 6, 4, 8, 7}) {
        options->addWidget(optData_[static_cast<std::size_t>(option)]);
        // Options 0 to 3 have no frame (FrameOfOption gives -1), so only the accident options get
        // a leg row beneath them.
        const int frame = FrameOfOption(option);
        if (frame >= 0) {
            options->addWidget(fraData_[static_cast<std::size_t>(frame)]);
        }
    }
    outer->addLayout(options, 1, 0);

    auto* buttons = new QVBoxLayout;
    // Indexed by ButtonIndex (OK 0, Cancel 1, Edit Details 2); the column below stacks them in a
    // different order, with Edit Details on top.
    const char* captions[3] = {"OK", "Cancel", "Edit Details..."};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { ButtonClicked(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    buttons->addWidget(buttons_[EditDetailsButton]);
    buttons->addWidget(buttons_[OKButton]);
    buttons->addWidget(buttons_[CancelButton]);
    buttons->addStretch();
    outer->addLayout(buttons, 1, 1);
    // The dialog takes its layout's size hint and cannot be resized. The fixed label width below,
    // with word wrap, sets the width of the whole dialog.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    label1_->setFixedWidth(420);

    // Each detail dialog is later given this dialog's workList_, so all three edit the same list
    // in place.
    allDetails_ = std::make_unique<SelectAllVPathsDetailsForm>(this);
    fromLegDetails_ = std::make_unique<SelectAllVPathsFromLegDetailsForm>(this);
    pathsDetails_ = std::make_unique<SelectVPathsDetailsForm>(prompt_, this);
    // MainModule can unload this form and each detail form by name; the destructor registers
    // nullptr under the same four names.
    MainModule::RegisterForm("SelectVehiclePathsForm", new FormUnloader(this, [this] { Unload(); }));
    auto registerDetail = [this](const char* name, VPathDetailsDialog* detail) {
        MainModule::RegisterForm(name, new FormUnloader(detail, [detail] { detail->Unload(); }));
    };
    registerDetail("SelectAllVPathsDetailsForm", allDetails_.get());
    registerDetail("SelectAllVPathsFromLegDetailsForm", fromLegDetails_.get());
    registerDetail("SelectVPathsDetailsForm", pathsDetails_.get());

    Load();
}

SelectVehiclePathsForm::~SelectVehiclePathsForm()
{
    for (const char* name : {"SelectVehiclePathsForm", "SelectAllVPathsDetailsForm",
                             "SelectAllVPathsFromLegDetailsForm", "SelectVPathsDetailsForm"}) {
        MainModule::RegisterForm(name, nullptr);
    }
}

// The load step: the controls in their first state, centred, an empty
// working list, fresh.
void SelectVehiclePathsForm::Load()
{
    // Emptied leg lists make LegOfList return 0, so an accident option gives an empty list until
    // Init_WkData refills them.
    for (QComboBox* list : cboData_) {
        list->clear();
    }
    optData_[NoPaths]->setChecked(true);
    UpdateControls(NoPaths);
    workList_.Initialize();
    adjustSize();
    WindowPlacement::CentreOnScreen(*this);
    // Marking the dialog fresh makes the next Init_WkData refill the leg lists and tell the detail
    // dialogs to refresh.
    Make_Fresh();
    loaded_ = true;
}

void SelectVehiclePathsForm::SetRoundaboutData(const RoundaboutDataClass* data)
{
    data_ = data;
    // The exiting/circulating and sideswipe options need more than one circulating lane. With no
    // data CirculatingLanes gives 0, so both flags are false.
    const bool multiLane = CirculatingLanes() > 1;
    exitCirAvailable_ = multiLane;
    sideSwipeAvailable_ = multiLane;
}

int16_t SelectVehiclePathsForm::CirculatingLanes() const
{
    return data_ == nullptr ? int16_t{0} : data_->CentreArea().NoOfCirculatingLanes();
}

void SelectVehiclePathsForm::Make_Fresh()
{
    // -1 never matches a real count. IsFresh is true while either value is -1.
    rememberedLanes_ = -1;
    rememberedLegs_ = -1;
}

int16_t SelectVehiclePathsForm::PathSelectionOption() const
{
    // The button group is exclusive, so at most one option is checked; the first checked one is
    // returned, and NoPaths when none is.
    for (int i = 0; i < 9; ++i) {
        if (optData_[static_cast<std::size_t>(i)]->isChecked()) {
            return static_cast<int16_t>(i);
        }
    }
    return NoPaths;
}

void SelectVehiclePathsForm::Init_WkData()
{
    // A dialog unloaded while hidden is loaded again here, which also marks it fresh.
    if (!loaded_) {
        Load();
    }
    const int16_t legs = data_ == nullptr ? int16_t{0} : data_->NoOfLegs();
    const int16_t lanes = CirculatingLanes();
    const bool fresh = IsFresh();
    // Example: remembered 4 legs and 2 lanes, now 5 legs and 2 lanes, so changed is true. The
    // option returns to NoPaths, the leg lists are refilled for 5 legs, and the detail dialogs are
    // told to refresh.
    const bool changed = !fresh && (legs != rememberedLegs_ || lanes != rememberedLanes_);
    if (fresh || changed) {
        optData_[NoPaths]->setChecked(true);
        FillLegLists();
        allDetails_->SetToRefresh(true);
        fromLegDetails_->SetToRefresh(true);
        pathsDetails_->SetToRefresh(true);
    }
    // The counts are remembered after the comparison, so the next showing compares against this
    // one.
    rememberedLanes_ = lanes;
    rememberedLegs_ = legs;
    UpdateControls(PathSelectionOption());
    // This runs after UpdateControls, so OK is enabled on every showing, even when a detail option
    // is already checked.
    buttons_[OKButton]->setEnabled(true);
    EnableOptions();
}

void SelectVehiclePathsForm::UpdateControls(int16_t option)
{
    // Every leg control is disabled first, and then only the chosen option's frame, label and list
    // are enabled. Frame 4 also enables list 5.
    for (std::size_t f = 0; f < fraData_.size(); ++f) {
        fraData_[f]->setEnabled(false);
    }
    for (QLabel* label : labData_) {
        label->setEnabled(false);
    }
    for (QComboBox* list : cboData_) {
        list->setEnabled(false);
    }
    const int frame = FrameOfOption(option);
    if (frame >= 0) {
        fraData_[static_cast<std::size_t>(frame)]->setEnabled(true);
        labData_[static_cast<std::size_t>(frame)]->setEnabled(true);
        cboData_[static_cast<std::size_t>(frame)]->setEnabled(true);
        if (frame == 4) {
            labData_[5]->setEnabled(true);
            cboData_[5]->setEnabled(true);
        }
    }
    // Options 1 to 3 need Edit Details. OK stays disabled until EditDetails sees the detail dialog
    // end with its own OK.
    const bool detail = option >= AllOfType && option <= Selected;
    buttons_[OKButton]->setEnabled(!detail);
    buttons_[EditDetailsButton]->setEnabled(detail);
    buttons_[CancelButton]->setEnabled(true);
}

void SelectVehiclePathsForm::EnableOptions()
{
    for (QRadioButton* button : optData_) {
        button->setEnabled(true);
    }
    // With more than one circulating lane, all nine options stay enabled.
    if (CirculatingLanes() > 1) {
        return;
    }
    for (int option : {int(ExitingCirculating), int(Sideswipe)}) {
        const bool available = option == ExitingCirculating ? exitCirAvailable_ : sideSwipeAvailable_;
        if (available) {
            continue;
        }
        // A disabled option must not stay checked, so the dialog falls back to NoPaths and its
        // controls.
        if (optData_[static_cast<std::size_t>(option)]->isChecked()) {
            optData_[NoPaths]->setChecked(true);
            UpdateControls(NoPaths);
        }
        optData_[static_cast<std::size_t>(option)]->setEnabled(false);
        // Option 7 maps to frame 3 and option 8 to frame 4; frame 4 also carries the To-leg list,
        // index 5.
        const int frame = FrameOfOption(option);
        fraData_[static_cast<std::size_t>(frame)]->setEnabled(false);
        labData_[static_cast<std::size_t>(frame)]->setEnabled(false);
        cboData_[static_cast<std::size_t>(frame)]->setEnabled(false);
        if (frame == 4) {
            labData_[5]->setEnabled(false);
            cboData_[5]->setEnabled(false);
        }
    }
}

void SelectVehiclePathsForm::FillLegLists()
{
    for (QComboBox* list : cboData_) {
        list->clear();
    }
    const int16_t legs = data_ == nullptr ? int16_t{0} : data_->NoOfLegs();
    for (int16_t i = 1; i <= legs; ++i) {
        // data_ is non-null here: with no data, legs is 0 and the loop body never runs.
        const int16_t type = data_->Leg(i)->legType();
        const QString text = QString::number(i);
        // Legs of type 1 or 3 go into lists 0, 1, 2 and 4, and legs of type 2 or 3 into lists 3
        // and 5. Example: types 1, 2, 3 for legs 1 to 3 give lists 0, 1, 2 and 4 the entries "1"
        // and "3", and lists 3 and 5 the entries "2" and "3".
        if (type == 1 || type == 3) {
            for (int list : {0, 1, 2, 4}) {
                cboData_[static_cast<std::size_t>(list)]->addItem(text);
            }
        }
        if (type == 2 || type == 3) {
            for (int list : {3, 5}) {
                cboData_[static_cast<std::size_t>(list)]->addItem(text);
            }
        }
    }
    // The first leg in each non-empty list is preselected, so an accident option has a leg without
    // any further choice.
    for (QComboBox* list : cboData_) {
        if (list->count() > 0) {
            list->setCurrentIndex(0);
        }
    }
}

int16_t SelectVehiclePathsForm::LegOfList(int index) const
{
    const QComboBox* list = cboData_.at(static_cast<std::size_t>(index));
    // An empty list or no current entry gives leg 0, which every accident builder treats as an
    // empty selection.
    if (list->count() == 0 || list->currentIndex() < 0) {
        return 0;
    }
    const auto value = ParseDecimal(TrimBlanks(list->currentText().toStdString()));
    // Text that fails to parse, or whose magnitude exceeds 32767, also gives 0. Otherwise the
    // value is rounded to the nearest integer: "3" gives 3.
    if (!value || std::fabs(*value) > 32767.0) {
        return 0;
    }
    return static_cast<int16_t>(std::nearbyint(*value));
}

void SelectVehiclePathsForm::ButtonClicked(int index)
{
    switch (index) {
    case OKButton:
        // BuildSelection can throw while the temporary roundabout is generated.
        try {
            BuildSelection();
        } catch (...) {
            // The paths behind the accidents could not be found: the dialog
            // stays open and the main window keeps its selection.
            ErrorReporter().ErrorReport("SelectVehiclePathsForm:cmdButton_Click", "");
            return;
        }
        // The main window's list is overwritten only when one was set; otherwise the dialog still
        // closes as accepted.
        if (selList_ != nullptr) {
            workList_.CopyDataTo(*selList_);
        }
        done(QDialog::Accepted);
        break;
    case CancelButton:
        // Cancel leaves workList_ as it is but marks the dialog fresh, so the next showing resets
        // the option and the leg lists.
        Make_Fresh();
        done(QDialog::Rejected);
        break;
    case EditDetailsButton:
        EditDetails();
        break;
    default:
        break;
    }
}

// Esc and the close button both go through Cancel, so every dismissal ends in done(Rejected) or
// OK.
void SelectVehiclePathsForm::reject() { ButtonClicked(CancelButton); }

void SelectVehiclePathsForm::closeEvent(QCloseEvent* event)
{
    Unload();
    event->accept();
}

void SelectVehiclePathsForm::Unload()
{
    // A visible dialog is cancelled and stays loaded. A hidden one is only marked unloaded.
    if (isVisible()) {
        ButtonClicked(CancelButton);
    } else {
        // The next use loads the dialog again.
        loaded_ = false;
    }
}

void SelectVehiclePathsForm::EditDetails()
{
    // Only options 1 to 3 have a detail dialog. The chosen one receives the data, a pointer to
    // workList_ that it edits in place, and the file name.
    VPathDetailsDialog* detail = nullptr;
    switch (PathSelectionOption()) {
    case AllOfType:
        detail = allDetails_.get();
        break;
    case AllFromLeg:
        detail = fromLegDetails_.get();
        break;
    case Selected:
        detail = pathsDetails_.get();
        break;
    default:
        return;
    }
    detail->SetRoundaboutData(data_);
    detail->SetVPathIDSelList(&workList_);
    detail->SetDataFilename(dataFilename_);
    prompt_.Exec(*detail);
    // Re-enables OK, which UpdateControls disabled for the detail options, only when the detail
    // dialog was closed with its own OK.
    if (detail->CommandButton() == detail->OK()) {
        buttons_[OKButton]->setEnabled(true);
    }
}

void SelectVehiclePathsForm::BuildSelection()
{
    // The busy pointer is held for the whole build, including the path and accident generation.
    BusyPointer busy(prompt_);
    const int16_t option = PathSelectionOption();
    if (option == NoPaths) {
        workList_ = VPathIDListClass();
        return;
    }
    // The detail options keep workList_ as their detail dialogs left it.
    if (option >= AllOfType && option <= Selected) {
        return;
    }
    if (data_ == nullptr) {
        workList_ = VPathIDListClass();
        return;
    }
    const int frame = FrameOfOption(option);
    const int16_t leg = LegOfList(frame);
    // Only the sideswipe option reads a second leg, the To leg in list 5; for it, list 4 supplies
    // the From leg.
    const int16_t toLeg = option == Sideswipe ? LegOfList(5) : int16_t{0};
    workList_ = BuildAccidentSelection(*data_, option, leg, toLeg, &prompt_);
}

VPathIDListClass SelectVehiclePathsForm::BuildAccidentSelection(const RoundaboutDataClass& data, int16_t option,
                                                                int16_t leg, int16_t toLeg, UserPrompt* prompt)
{
    // Invalid input returns an empty list before any costly generation: an option outside 4 to 8,
    // leg 0, or a sideswipe with no To leg.
    if (option < SingleVehicle || option > Sideswipe || leg == 0 || (option == Sideswipe && toLeg == 0)) {
        return {};
    }
    // The description is copied into a temporary roundabout, so the main window's data is only
    // read. Layout, vehicle paths and accident rates are generated in turn, and the builders read
    // only the accident results.
    RoundaboutClass temporary;
    temporary.SetPrompt(prompt);
    data.CopyDataTo(temporary.RoundaboutData());
    temporary.GenerateRoundaboutGeometry();
    temporary.GenerateAllVehiclePaths();
    temporary.GenerateAccRates();
    const RoundaboutAccClass& acc = temporary.RoundaboutAcc();
    // One circulating lane gives type 1; any other count, 0 included, gives 2. Example: 3 lanes
    // give type 2.
    const int16_t type = data.CentreArea().NoOfCirculatingLanes() == 1 ? int16_t{1} : int16_t{2};
    switch (option) {
    case SingleVehicle:
        return BuildSVehSelection(acc, leg, type);
    case RearEnd:
        return BuildRearEndSelection(acc, leg, type);
    case EnteringCirculating:
        return BuildEntCirSelection(acc, leg, type);
    case ExitingCirculating:
        // These two builders take no pathType; they use fixed types 3, 2 and 1 themselves.
        return BuildExitCirSelection(acc, leg);
    case Sideswipe:
        return BuildSideSwipeSelection(acc, leg, toLeg);
    default:
        return {};
    }
}

VPathIDListClass SelectVehiclePathsForm::BuildSVehSelection(const RoundaboutAccClass& acc, int16_t leg,
                                                            int16_t pathType)
{
    // Adds one path from the leg to each single-vehicle record's exit leg.
    return PathsFromLeg(acc.NoOfSVehAcc(), [&acc](int16_t i) { return acc.SVehAcc(i); }, leg, pathType);
}

VPathIDListClass SelectVehiclePathsForm::BuildRearEndSelection(const RoundaboutAccClass& acc, int16_t leg,
                                                               int16_t pathType)
{
    // The reference entering path of the leg is the one its
    // entering/circulating record names.
    return PathsFromLeg(acc.NoOfEntCirAcc(), [&acc](int16_t i) { return acc.EntCirAcc(i); }, leg, pathType);
}

VPathIDListClass SelectVehiclePathsForm::BuildEntCirSelection(const RoundaboutAccClass& acc, int16_t leg,
                                                              int16_t pathType)
{
    VPathIDListClass list;
    if (leg == 0) {
        return list;
    }
    // For each entering/circulating record that starts on the leg, the record's own path comes
    // first, then every non-null conflict path, all with the same pathType.
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass* record = acc.EntCirAcc(i);
        if (record == nullptr || record->FromLeg() != leg) {
            continue;
        }
        AppendVPathID(list, leg, record->ToLeg(), pathType);
        for (int16_t j = 1; j <= record->NoOfConflictPaths(); ++j) {
            const EntCirAccDetailClass* conflict = record->ConflictPath(j);
            if (conflict != nullptr) {
                AppendVPathID(list, conflict->FromLeg(), conflict->ToLeg(), pathType);
            }
        }
    }
    return list;
}

VPathIDListClass SelectVehiclePathsForm::BuildExitCirSelection(const RoundaboutAccClass& acc, int16_t exitLeg)
{
    VPathIDListClass list;
    if (exitLeg == 0) {
        return list;
    }
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass* record = acc.ExitCirAcc(i);
        // A record is kept only when its first conflict path ends at exitLeg. Its own path is
        // added as type 3 and each conflict path as type 2.
        if (record == nullptr || record->NoOfConflictPaths() < 1 || record->ConflictPath(1)->ToLeg() != exitLeg) {
            continue;
        }
        AppendVPathID(list, record->FromLeg(), record->ToLeg(), 3);
        for (int16_t j = 1; j <= record->NoOfConflictPaths(); ++j) {
            const ExitCirAccDetailClass* conflict = record->ConflictPath(j);
            if (conflict != nullptr) {
                AppendVPathID(list, conflict->FromLeg(), conflict->ToLeg(), 2);
            }
        }
    }
    return list;
}

VPathIDListClass SelectVehiclePathsForm::BuildSideSwipeSelection(const RoundaboutAccClass& acc, int16_t fromLeg,
                                                                 int16_t toLeg)
{
    VPathIDListClass list;
    if (fromLeg == 0 || toLeg == 0) {
        return list;
    }
    for (int16_t i = 1; i <= acc.NoOfSideSwipeAcc(); ++i) {
        const SideSwipeAccClass* record = acc.SideSwipeAcc(i);
        // Only records whose From and To legs both match are used. Each one adds a type 1 path for
        // that leg pair.
        if (record == nullptr || record->FromLeg() != fromLeg || record->ToLeg() != toLeg) {
            continue;
        }
        AppendVPathID(list, fromLeg, toLeg, 1);
        const int16_t arrivals = record->NoOfArrivalAcc();
        const int16_t circulating = record->NoOfCirAcc();
        const int16_t departures = record->NoOfDepartAcc();
        auto visit = [&](const SideSwipeAccDetailClass* element) {
            if (element == nullptr) {
                return;
            }
            for (int16_t k = 1; k <= element->NoOfConflictPaths(); ++k) {
                // Each arrival, circulating or departure conflict running the same From-To pair
                // appends one more type 2 path for that pair.
                if (element->ConflictFromLeg(k) == fromLeg && element->ConflictToLeg(k) == toLeg) {
                    AppendVPathID(list, fromLeg, toLeg, 2);
                }
            }
        };
        for (int16_t e = 1; e <= arrivals; ++e) {
            visit(record->ArrivalAcc(e));
        }
        for (int16_t e = 1; e <= circulating; ++e) {
            visit(record->CirAcc(e));
        }
        for (int16_t e = 1; e <= departures; ++e) {
            visit(record->DepartAcc(e));
        }
    }
    return list;
}

} // namespace tolve
