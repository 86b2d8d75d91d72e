/*
 * Builds and runs the accident-cost dialog: seven cost fields placed by CostRows, plus OK, Cancel
 * and a left button whose caption depends on the setup type. Each time the dialog is shown, Load
 * picks the defaults or the project settings, copies them into working_ and fills the fields. Each
 * field is trimmed on focus and checked through ParseCost when it is committed. A refused value
 * brings back the last accepted text and takes the focus back. OK copies only the accident part of
 * working_ back into the chosen settings, then either saves the defaults to file or marks the
 * project's accident settings dirty.
 */
#include "dialogs/acc_user_setup_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialog_numbers.h"
#include "dialogs/dialog_prompt.h"
#include "model/number_format.h"

namespace tolve {

namespace {

// The array index is the field index, the same index that Cost and SetCost use. The row is where
// that field sits on the window, so rows are not in index order: field 2 (rear end) goes on row 1
// and field 0 goes on row 3.
struct CostRow {
    int row;
    const char* label;
};

// Field index -> row on the window and label.
constexpr std::array<CostRow, 7> CostRows = {{
    {3, "Single Vehicle Accident Prior to Giveway Line :"},
    {4, "Single Vehicle Accident After the Giveway Line :"},
    {1, "Rear End Accident :"},
    {2, "Entering Circulating Accident :"},
    {5, "Sideswipe Accident :"},
    {6, "Exiting Circulating Accident :"},
    {7, "Other Accident :"},
}};

} // namespace

AccUserSetupForm::AccUserSetupForm(DialogPrompt& prompt, QWidget* parent) : FieldDialog(parent), prompt_(prompt)
{
    auto* frame = new QGroupBox(QStringLiteral("Cost per Accident ($)"), this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 7; ++i) {
        const CostRow& r = CostRows[static_cast<std::size_t>(i)];
        auto* label = new QLabel(QString::fromLatin1(r.label), frame);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The field is built with its index i, which is the index the overrides below receive.
        auto* field = new DialogField(i, frame);
        field->setObjectName(QStringLiteral("txtData%1").arg(i));
        field->setFixedWidth(100);
        grid->addWidget(label, r.row, 0);
        grid->addWidget(field, r.row, 1);
        fields_[static_cast<std::size_t>(i)] = field;
        AddField(field);
    }
    auto* buttonRow = new QHBoxLayout;
    const char* captions[3] = {"OK", "Cancel", "Reset"};
    for (int i = 0; i < 3; ++i) {
        buttons_[static_cast<std::size_t>(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // With autoDefault off, no button becomes the default when it gets the focus, so Enter in
        // a field is handled by FieldEnter and does not press a button.
        buttons_[static_cast<std::size_t>(i)]->setAutoDefault(false);
    }
    // The left button (Reset or Apply Defaults) sits alone on the left, and the stretch pushes OK
    // and Cancel to the right.
    buttonRow->addWidget(buttons_[2]);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons_[0]);
    buttonRow->addWidget(buttons_[1]);
    // OK and the left button run inside Guard; Cancel rejects directly without committing any
    // field.
    connect(buttons_[0], &QPushButton::clicked, this, [this] { Guard([&] { OKClicked(); }); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { Guard([&] { LeftButtonClicked(); }); });

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttonRow);
    // SetFixedSize sizes the window to its layout and stops the user from resizing it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order: OK, Cancel, the fields in index order, the left button.
    QWidget* previous = buttons_[0];
    // Each pair is chained, so the focus moves from OK to Cancel, then through fields 0 to 6, then
    // to the left button.
    for (QWidget* next : std::initializer_list<QWidget*>{buttons_[1], fields_[0], fields_[1], fields_[2], fields_[3],
                                                         fields_[4], fields_[5], fields_[6], buttons_[2]}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Trims the text and parses it; negative values are refused, and zero is accepted. For example, "
// 1500 " gives 1500 and "-5" gives nullopt. Any text that ParseDecimal refuses also gives nullopt.
std::optional<double> AccUserSetupForm::ParseCost(const std::string& text)
{
    const std::optional<double> v = ParseDecimal(TrimBlanks(text));
    if (!v || *v < 0) {
        return std::nullopt;
    }
    return v;
}

std::string AccUserSetupForm::CostText(double value) { return FormatWholeNumber(value); }

void AccUserSetupForm::showEvent(QShowEvent* event)
{
    FieldDialog::showEvent(event);
    // Load runs on every show, so reopening the dialog drops any edits left in working_ and
    // rereads the chosen settings.
    Guard([&] { Load(); });
}

void AccUserSetupForm::Load()
{
    if (setupType_ == DefaultsSetup) {
        setWindowTitle(QStringLiteral("TOLVE Default Setup - Accident Parameters"));
        settings_ = defSettings_;
        buttons_[2]->setText(QStringLiteral("Reset"));
    } else {
        setWindowTitle(QStringLiteral("Accident Parameters for this Project"));
        settings_ = opSettings_;
        buttons_[2]->setText(QStringLiteral("Apply Defaults"));
    }
    // When no settings object was given for this mode, a freshly reset private ownSettings_ is
    // used instead. This means settings_ is never null after Load, and OK then writes into that
    // private copy.
    if (!settings_) {
        ownSettings_ = SettingsClass();
        settings_ = &ownSettings_;
    }
    // working_ is reset before the copy so that each Load starts from a fresh object.
    working_ = SettingsClass();
    settings_->CopyDataTo(working_);
    FillFields();
    buttons_[0]->setFocus();
}

// Maps a field index to its cost in working_. Every index other than 0 to 5 falls through to the
// Other cost, which is field 6.
double AccUserSetupForm::Cost(int index) const
{
    switch (index) {
    case 0: return working_.SVeh_PriorToGivewayLineAccCost();
    case 1: return working_.SVeh_AfterTheGivewayLineAccCost();
    case 2: return working_.RearEndAccCost();
    case 3: return working_.EntCirAccCost();
    case 4: return working_.SideSwipeAccCost();
    case 5: return working_.ExitCirAccCost();
    default: return working_.OtherAccCost();
    }
}

void AccUserSetupForm::SetCost(int index, double value)
{
    switch (index) {
    case 0: working_.SetSVeh_PriorToGivewayLineAccCost(value); break;
    case 1: working_.SetSVeh_AfterTheGivewayLineAccCost(value); break;
    case 2: working_.SetRearEndAccCost(value); break;
    case 3: working_.SetEntCirAccCost(value); break;
    case 4: working_.SetSideSwipeAccCost(value); break;
    case 5: working_.SetExitCirAccCost(value); break;
    default: working_.SetOtherAccCost(value); break;
    }
}

void AccUserSetupForm::FillFields()
{
    for (int i = 0; i < 7; ++i) {
        fields_[static_cast<std::size_t>(i)]->WriteText(QString::fromStdString(CostText(Cost(i))));
    }
}

// The trimmed text becomes previousText_, which is what a refused commit of this field puts back.
void AccUserSetupForm::FieldFocused(int index)
{
    DialogField* field = fields_.at(static_cast<std::size_t>(index));
    previousText_ = TrimBlanks(field->text().toStdString());
    field->WriteText(QString::fromStdString(previousText_));
}

// Only validates and reformats the field; working_ is not changed here, because costs reach
// working_ only in OKClicked. An accepted value is rewritten in CostText form and becomes the new
// previousText_.
bool AccUserSetupForm::CommitField(int index)
{
    DialogField* field = fields_.at(static_cast<std::size_t>(index));
    const std::string text = TrimBlanks(field->text().toStdString());
    if (const std::optional<double> v = ParseCost(text)) {
        previousText_ = CostText(*v);
        field->WriteText(QString::fromStdString(previousText_));
        return true;
    }
    prompt_.Message("Error: Invalid data. A positive numeric value is expected", "Invalid Data",
                    DialogPrompt::Icon::None);
    field->WriteText(QString::fromStdString(previousText_));
    // The focus is set from a zero-delay timer, so it runs after the current focus change has
    // finished and is not overridden by it.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return false;
}

// Enter commits the field only; it does not press OK.
void AccUserSetupForm::FieldEnter(int index) { CommitField(index); }

void AccUserSetupForm::OKClicked()
{
    if (!CommitBeforeOK() || !settings_) {
        return;
    }
    for (int i = 0; i < 7; ++i) {
        // Each field is parsed again. Text that cannot be parsed keeps the cost already in
        // working_. The value passes through CostText and TextToReal, so the stored cost is the
        // number as it is shown in the field.
        const std::string shown = CostText(ParseCost(fields_[static_cast<std::size_t>(i)]->text().toStdString()).value_or(Cost(i)));
        SetCost(i, TextToReal(shown));
    }
    // Only the accident settings are copied into settings_; the rest of settings_ is left as it
    // was.
    working_.AccidentSettings()->CopyDataTo(*settings_->AccidentSettings());
    QDialog::accept();
    // In defaults mode the whole settings object is saved to its file. In project mode the
    // accident settings are only marked dirty, for the project to save later.
    if (setupType_ == DefaultsSetup) {
        settings_->SaveDataToFile();
    } else {
        settings_->AccidentSettings()->MakeDirty();
    }
}

// In defaults mode the working accident settings are reset to a freshly built
// AccidentSettingsClass. In project mode they take the defaults, but only when defSettings_ is
// set; otherwise they are left as they are. Nothing reaches settings_ until OK.
void AccUserSetupForm::LeftButtonClicked()
{
    if (setupType_ == DefaultsSetup) {
        AccidentSettingsClass().CopyDataTo(*working_.AccidentSettings());
    } else if (defSettings_) {
        defSettings_->AccidentSettings()->CopyDataTo(*working_.AccidentSettings());
    }
    FillFields();
}

void AccUserSetupForm::CancelRequested() { QDialog::reject(); }

} // namespace tolve
