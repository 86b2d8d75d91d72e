/*
 * Runs the dialog where the user lists the vehicle paths to display. It has a three-column grid of
 * From leg, To leg and path type, beside an edit frame with two leg lists, three path-type options
 * and Update and Delete buttons. Rows are counted from 1, with row 0 standing for the header, and
 * the last row is always the blank row where a new path is entered. Moving to another row runs
 * RowChange, which copies that row into the edit frame. The rowChangeOn_ flag, switched off by
 * HandlingOff guards, keeps the form's own row moves from re-entering RowChange, and
 * BuildSelection turns the filled rows into workList_.
 */
#include "app/single_path_grid_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_prompt.h"
#include "model/number_format.h"

namespace tolve {
namespace {

// Twips in one device pixel; twips sizes below are turned into pixels with it.
constexpr double TwipsPerPixel = 15.0;

// Rounds to the nearest pixel: 1000 twips is 66.67 pixels and becomes 67, and 200 twips becomes
// 13.
int Pixels(double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }

// The whole-number value of a cell or list text; 0 for an empty or
// non-numeric text.
int16_t WholeValue(const QString& text)
{
    // Blanks are trimmed before parsing, so " 3 " reads as 3. A value such as 2.6 rounds to 3 in
    // the default rounding mode.
    const auto value = ParseDecimal(TrimBlanks(text.toStdString()));
    // Values beyond the int16_t range also give 0, so the cast below cannot overflow.
    if (!value || std::fabs(*value) > 32767.0) {
        return 0;
    }
    return static_cast<int16_t>(std::nearbyint(*value));
}

// Path-type code of a grid type text: SL and CAL both give 1, SIIL gives 2, SIOL gives 3, and any
// other text, including an empty one, gives 0.
int16_t PathTypeOfText(const QString& text)
{
    if (text == QLatin1String("SL") || text == QLatin1String("CAL")) {
        return 1;
    }
    if (text == QLatin1String("SIIL")) {
        return 2;
    }
    if (text == QLatin1String("SIOL")) {
        return 3;
    }
    return 0;
}

// Row-change handling switched off for the lifetime of the guard, and on
// again at its end.
class HandlingOff {
public:
    // The destructor sets the flag to true, not back to its old value. A guard nested inside
    // another therefore turns handling on again when it ends.
    explicit HandlingOff(bool& flag) : flag_(flag) { flag_ = false; }
    ~HandlingOff() { flag_ = true; }
    HandlingOff(const HandlingOff&) = delete;
    HandlingOff& operator=(const HandlingOff&) = delete;

private:
    bool& flag_;
};

} // namespace

SelectVPathsDetailsForm::SelectVPathsDetailsForm(AppPrompt& prompt, QWidget* parent)
    : VPathDetailsDialog(parent), prompt_(prompt)
{
    setObjectName(QStringLiteral("SelectVPathsDetailsForm"));
    auto* outer = new QGridLayout(this);

    // The grid starts with a single row, which is the blank entry row. Cells are not edited in
    // place; they change only through Update and Delete.
    grid_ = new QTableWidget(1, 3, this);
    grid_->setObjectName(QStringLiteral("grdPathList"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("From Leg#"), QStringLiteral("To Leg#"), QStringLiteral("Path Type")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setFixedHeight(Pixels(300));
    grid_->verticalHeader()->setMinimumWidth(Pixels(200));
    grid_->verticalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 3; ++c) {
        grid_->setColumnWidth(c, Pixels(1000));
    }
    grid_->setMinimumSize(Pixels(3600), Pixels(3000));
    // The form watches the grid's focus-in so that it can refresh the edit frame in eventFilter.
    grid_->installEventFilter(this);
    // Only a move to a different row runs RowChange. Moving between columns of the same row does
    // not.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow) {
            RowChange();
        }
    });
    outer->addWidget(grid_, 0, 0, 2, 1);

    frame1_ = new QGroupBox(QStringLiteral("Edit Path Detail"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QGridLayout(frame1_);
    auto* label1 = new QLabel(QStringLiteral("From Leg : "), frame1_);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("To Leg : "), frame1_);
    label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(frame1_);
        list->setObjectName(QStringLiteral("cboData%1").arg(i));
        list->setEditable(false);
        list->setMinimumContentsLength(4);
        cboData_[static_cast<std::size_t>(i)] = list;
    }
    frame->addWidget(label1, 0, 0);
    frame->addWidget(cboData_[0], 0, 1);
    frame->addWidget(label2, 1, 0);
    frame->addWidget(cboData_[1], 1, 1);
    optionGroup_ = new QButtonGroup(this);
    const char* captions[3] = {"Cross All Lanes Path (CAL)", "Stay In Inner Lane Path (SIIL)",
                               "Stay In Outer Lane Path (SIOL)"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame1_);
        option->setObjectName(QStringLiteral("optData%1").arg(i));
        // Button ids 0 to 2 match the optData_ indices, which ChosenOption and UpdatePathRow read
        // as the path-type choice.
        optionGroup_->addButton(option, i);
        optData_[static_cast<std::size_t>(i)] = option;
        frame->addWidget(option, 2 + i, 0, 1, 2);
        connect(option, &QRadioButton::clicked, this, [this] { EnableUpdate(); });
    }
    buttons_[UpdateButton] = MakeButton("Update", UpdateButton);
    buttons_[DeleteButton] = MakeButton("Delete", DeleteButton);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(buttons_[UpdateButton]);
    editRow->addWidget(buttons_[DeleteButton]);
    frame->addLayout(editRow, 5, 0, 1, 2);
    outer->addWidget(frame1_, 0, 1);

    buttons_[OKButton] = MakeButton("OK", OKButton);
    buttons_[CancelButton] = MakeButton("Cancel", CancelButton);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(buttons_[OKButton]);
    closeRow->addWidget(buttons_[CancelButton]);
    outer->addLayout(closeRow, 1, 1, Qt::AlignBottom);
    MakeFixedDialog("Select Paths to be Displayed");
    ResetControls();
}

// ------------------------------------------------------------ grid access

int SelectVPathsDetailsForm::Rows() const { return grid_->rowCount() + 1; }

// Qt gives -1 when there is no current cell, so this returns 0, the header row, in that case.
int SelectVPathsDetailsForm::CurrentRow() const { return grid_->currentRow() + 1; }

void SelectVPathsDetailsForm::SetCurrentRow(int row)
{
    // Only rows 1 to Rows() - 1 are accepted. With three grid rows, Rows() is 4 and rows 1 to 3
    // are valid; anything else is ignored.
    if (row < 1 || row >= Rows()) {
        return;
    }
    grid_->setCurrentCell(row - 1, 0);
    grid_->selectRow(row - 1);
}

// Uses the same 1-based numbering as the rows. Row 0 gives the header captions, column 0 gives the
// row number, and a cell that has no item gives an empty text.
std::string SelectVPathsDetailsForm::CellText(int row, int column) const
{
    if (row == 0) {
        if (column == 0) {
            return {};
        }
        const QTableWidgetItem* header = grid_->horizontalHeaderItem(column - 1);
        return header == nullptr ? std::string() : header->text().toStdString();
    }
    if (row < 1 || row >= Rows()) {
        return {};
    }
    if (column == 0) {
        const QTableWidgetItem* number = grid_->verticalHeaderItem(row - 1);
        return number == nullptr ? std::string() : number->text().toStdString();
    }
    const QTableWidgetItem* item = grid_->item(row - 1, column - 1);
    return item == nullptr ? std::string() : item->text().toStdString();
}

void SelectVPathsDetailsForm::SetCellText(int row, int column, const QString& text)
{
    // A cell gets its item the first time it is written, so a fresh row needs no setup.
    auto* item = grid_->item(row - 1, column - 1);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(row - 1, column - 1, item);
    }
    item->setText(text);
}

// ---------------------------------------------------------------- building

void SelectVPathsDetailsForm::ResetControls()
{
    HandlingOff off(rowChangeOn_);
    cboData_[0]->clear();
    cboData_[1]->clear();
    optData_[0]->setText(QStringLiteral("Cross All Lanes Path (CAL)"));
    for (QRadioButton* option : optData_) {
        option->setEnabled(true);
    }
    ClearOptions();
    grid_->clearContents();
    grid_->setRowCount(1);
    // After this the grid holds one blank row, and Delete is off because that row is the entry
    // row.
    grid_->setVerticalHeaderLabels({QStringLiteral("1")});
    buttons_[DeleteButton]->setEnabled(false);
    buttons_[UpdateButton]->setEnabled(true);
}

void SelectVPathsDetailsForm::Activate()
{
    // The lists, options and grid are rebuilt only when a refresh was requested. Otherwise the
    // rows already entered are kept.
    if (ToRefresh()) {
        FillLegCombos();
        SetPathTypeOptions();
        InitPathGrid();
        SetCurrentRow(1);
        SetToRefresh(false);
    }
    // The dialog always opens on the last row, the blank one, ready for a new path.
    SetCurrentRow(Rows() - 1);
}

void SelectVPathsDetailsForm::FillLegCombos()
{
    cboData_[0]->clear();
    cboData_[1]->clear();
    for (int16_t i = 1; i <= NoOfLegs(); ++i) {
        const int16_t type = LegTypeOf(i);
        // A leg of type 3 appears in both lists. Type 1 appears only as a From leg and type 2 only
        // as a To leg.
        if (type == 1 || type == 3) {
            cboData_[0]->addItem(QString::number(i));
        }
        if (type == 2 || type == 3) {
            cboData_[1]->addItem(QString::number(i));
        }
    }
}

void SelectVPathsDetailsForm::SetPathTypeOptions()
{
    // On a single-lane layout only option 0 can be used; it is captioned SL and checked for the
    // user. On a multi-lane layout the current checks are kept.
    if (!MultiLane()) {
        optData_[0]->setText(QStringLiteral("Single Lane Roundabout Paths (SL)"));
        optData_[0]->setEnabled(true);
        optData_[1]->setEnabled(false);
        optData_[2]->setEnabled(false);
        ClearOptions();
        optData_[0]->setChecked(true);
    } else {
        optData_[0]->setText(QStringLiteral("Cross All Lanes Path (CAL)"));
        for (QRadioButton* option : optData_) {
            option->setEnabled(true);
        }
    }
}

void SelectVPathsDetailsForm::InitPathGrid()
{
    {
        HandlingOff off(rowChangeOn_);
        grid_->clearContents();
        grid_->setRowCount(1);
        grid_->setVerticalHeaderLabels({QStringLiteral("1")});
        for (int c = 0; c < 3; ++c) {
            grid_->setColumnWidth(c, Pixels(1000));
        }
        // The grid answers to no current cell until one is chosen, so that
        // making row 1 current is seen as a row change.
        grid_->setCurrentCell(-1, -1);
    }
}

void SelectVPathsDetailsForm::RowChange()
{
    // The form's own moves happen with the flag off, so they do not reload the edit frame
    // mid-change.
    if (!rowChangeOn_) {
        return;
    }
    HandlingOff off(rowChangeOn_);
    const int row = CurrentRow();
    // Delete is offered only on filled rows, never on the header or on the blank last row.
    buttons_[DeleteButton]->setEnabled(row != 0 && row != Rows() - 1);
    // Row 0 means no current cell. Row 1 is then made current; the handling is off here, so that
    // move does not call RowChange again.
    if (row == 0) {
        SetCurrentRow(1);
    }
    ShowRowDetails();
    EnableUpdate();
}

void SelectVPathsDetailsForm::ShowRowDetails()
{
    // The flag is set directly rather than by a guard, so it is on again when this returns, even
    // inside a caller's guard.
    rowChangeOn_ = false;
    const int row = CurrentRow();
    // A leg number not found in its list leaves that list with no selection.
    SelectFromLeg(WholeValue(QString::fromStdString(CellText(row, 1))));
    SelectToLeg(WholeValue(QString::fromStdString(CellText(row, 2))));
    ClearOptions();
    const QString type = QString::fromStdString(CellText(row, 3));
    if (type == QLatin1String("SL") || type == QLatin1String("CAL")) {
        optData_[0]->setChecked(true);
    } else if (type == QLatin1String("SIIL")) {
        optData_[1]->setChecked(true);
    } else if (type == QLatin1String("SIOL")) {
        optData_[2]->setChecked(true);
    } else if (NoOfCirculatingLanes() == 1) {
        optData_[0]->setChecked(true);
    }
    if (row >= 1) {
        grid_->selectRow(row - 1);
    }
    rowChangeOn_ = true;
}

void SelectVPathsDetailsForm::EnableUpdate()
{
    // Update is disabled only when option 0 is not checked on a layout with at most one
    // circulating lane. For example, a single-lane layout with nothing checked cannot update.
    buttons_[UpdateButton]->setEnabled(!(!optData_[0]->isChecked() && NoOfCirculatingLanes() <= 1));
}

bool SelectVPathsDetailsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Coming back to the grid reloads the current row into the edit frame, undoing any unsaved
    // changes made in it.
    if (watched == grid_ && event->type() == QEvent::FocusIn && grid_->rowCount() > 0 && grid_->currentRow() >= 0) {
        ShowRowDetails();
    }
    return VPathDetailsDialog::eventFilter(watched, event);
}

// ----------------------------------------------------------------- editing

void SelectVPathsDetailsForm::OtherButton(int16_t index)
{
    if (index == UpdateButton) {
        UpdatePathRow();
    } else if (index == DeleteButton) {
        DeletePathRow();
    }
}

void SelectVPathsDetailsForm::UpdatePathRow()
{
    const int16_t from = SelectedFromLeg();
    const int16_t to = SelectedToLeg();
    // Both legs must be chosen; a list with no selection reads as leg 0.
    if (from <= 0 || to <= 0) {
        prompt_.Message("   From leg and To leg of path must be specified before it can updated   ", "Incomplete Data",
                        AppPrompt::Icon::None);
        return;
    }
    const int option = ChosenOption();
    if (option < 0) {
        prompt_.Message("  Type of path must be selected before it can be updated   ", "Incomplete Data",
                        AppPrompt::Icon::None);
        return;
    }
    HandlingOff off(rowChangeOn_);
    const int row = CurrentRow();
    SetCellText(row, 1, QString::number(from));
    SetCellText(row, 2, QString::number(to));
    // Option 0 is stored as CAL on a multi-lane layout and as SL otherwise. Options 1 and 2 are
    // stored as SIIL and SIOL.
    const char* type = option == 0 ? (MultiLane() ? "CAL" : "SL") : option == 1 ? "SIIL" : "SIOL";
    SetCellText(row, 3, QString::fromUtf8(type));
    // Filling the blank last row adds a new blank row and renumbers every row header. With one
    // grid row, updating row 1 creates row 2 with headers "1" and "2", and row 2 becomes current
    // with an empty edit frame.
    if (row == Rows() - 1) {
        grid_->insertRow(grid_->rowCount());
        QStringList numbers;
        for (int r = 1; r <= Rows() - 1; ++r) {
            numbers << QString::number(r);
        }
        grid_->setVerticalHeaderLabels(numbers);
        grid_->setCurrentCell(grid_->rowCount() - 1, 0);
        grid_->selectRow(grid_->rowCount() - 1);
        ShowRowDetails();
        rowChangeOn_ = false;
    }
}

void SelectVPathsDetailsForm::DeletePathRow()
{
    HandlingOff off(rowChangeOn_);
    const int row = CurrentRow();
    // The header and the blank entry row cannot be deleted.
    if (row == 0 || row == Rows() - 1) {
        return;
    }
    const int column = grid_->currentColumn();
    grid_->removeRow(row - 1);
    QStringList numbers;
    for (int r = 1; r <= Rows() - 1; ++r) {
        numbers << QString::number(r);
    }
    grid_->setVerticalHeaderLabels(numbers);
    // The same row number stays current, which now holds the row that came after the deleted one.
    // The column is kept, or column 0 is used when there was none.
    grid_->setCurrentCell(row - 1, column < 0 ? 0 : column);
    grid_->selectRow(row - 1);
    // When Rows() is 2, only the blank row is left, so Delete is switched off.
    if (Rows() <= 2) {
        buttons_[DeleteButton]->setEnabled(false);
    }
    ShowRowDetails();
    rowChangeOn_ = false;
}

void SelectVPathsDetailsForm::BuildSelection()
{
    HandlingOff off(rowChangeOn_);
    workList_ = VPathIDListClass();
    // Stops at Rows() - 2, which leaves out the blank last row. Rows that lack either leg are
    // skipped. For example, a row with 2, 4 and SIIL is appended as legs 2 to 4 with type code 2.
    for (int row = 1; row <= Rows() - 2; ++row) {
        const int16_t from = WholeValue(QString::fromStdString(CellText(row, 1)));
        const int16_t to = WholeValue(QString::fromStdString(CellText(row, 2)));
        if (from <= 0 || to <= 0) {
            continue;
        }
        AppendVPathID(workList_, from, to, PathTypeOfText(QString::fromStdString(CellText(row, 3))));
    }
}

// ----------------------------------------------------------------- controls

int16_t SelectVPathsDetailsForm::SelectedFromLeg() const
{
    return cboData_[0]->currentIndex() < 0 ? int16_t{0} : WholeValue(cboData_[0]->currentText());
}

int16_t SelectVPathsDetailsForm::SelectedToLeg() const
{
    return cboData_[1]->currentIndex() < 0 ? int16_t{0} : WholeValue(cboData_[1]->currentText());
}

namespace {

// Searches from the last item down, so if a number appears twice the later item is chosen. No
// match clears the selection to index -1.
void SelectLeg(QComboBox& list, int16_t leg)
{
    for (int i = list.count() - 1; i >= 0; --i) {
        if (WholeValue(list.itemText(i)) == leg) {
            list.setCurrentIndex(i);
            return;
        }
    }
    list.setCurrentIndex(-1);
}

} // namespace

void SelectVPathsDetailsForm::SelectFromLeg(int16_t leg) { SelectLeg(*cboData_[0], leg); }

void SelectVPathsDetailsForm::SelectToLeg(int16_t leg) { SelectLeg(*cboData_[1], leg); }

void SelectVPathsDetailsForm::ClearOptions()
{
    // An exclusive button group does not let its checked button be unchecked. Exclusivity is
    // therefore switched off while every option is cleared, then switched back on.
    optionGroup_->setExclusive(false);
    for (QRadioButton* option : optData_) {
        option->setChecked(false);
    }
    optionGroup_->setExclusive(true);
}

// Returns the index of the first checked option, or -1 when none is checked.
int SelectVPathsDetailsForm::ChosenOption() const
{
    for (int i = 0; i < 3; ++i) {
        if (optData_[static_cast<std::size_t>(i)]->isChecked()) {
            return i;
        }
    }
    return -1;
}

} // namespace tolve
