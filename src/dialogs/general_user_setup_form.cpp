/*
 * A dialog for the data and template folders. The constructor builds two fields with browse
 * buttons plus OK and Cancel. At each showing, the chosen settings are copied into working_ and
 * into the fields. When a field gets the focus, its text is trimmed. OK checks both names, writes
 * them into the settings and, when defaults are set, into the defaults. It then offers to create
 * missing folders, accepts and saves the defaults. CommitField always accepts, so losing the focus
 * never blocks OK.
 */
#include "dialogs/general_user_setup_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_prompt.h"
#include "geometry/run_time_error.h"
#include "model/number_format.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"

namespace tolve {

GeneralUserSetupForm::GeneralUserSetupForm(DialogPrompt& prompt, QWidget* parent)
    : FieldDialog(parent), prompt_(prompt)
{
    auto* frame = new QGroupBox(QStringLiteral("Default Locations"), this);
    auto* grid = new QGridLayout(frame);
    const char* labels[2] = {"Data Directory :", "Template Directory :"};
    for (int i = 0; i < 2; ++i) {
        auto* field = new DialogField(i, frame);
        field->setObjectName(QStringLiteral("txtData%1").arg(i));
        field->setMinimumWidth(320);
        // Fields 0 and 1 are the data and the template folder; the browse buttons take the indexes
        // 2 and 4.
        fields_[static_cast<std::size_t>(i)] = field;
        AddField(field);
        auto* browse = new QPushButton(QStringLiteral("..."), frame);
        // Without auto-default, Enter presses only the button that has the focus, through
        // FieldDialog.
        browse->setAutoDefault(false);
        browse->setObjectName(QStringLiteral("cmdButton%1").arg(i == 0 ? 2 : 4));
        buttons_[static_cast<std::size_t>(i == 0 ? 2 : 4)] = browse;
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), i, 0);
        grid->addWidget(field, i, 1);
        grid->addWidget(browse, i, 2);
        // Browse runs in Guard, so an error closes the dialog and is kept.
        connect(browse, &QPushButton::clicked, this, [this, i] { Guard([&] { Browse(i); }); });
    }
    buttons_[0] = new QPushButton(QStringLiteral("OK"), this);
    buttons_[1] = new QPushButton(QStringLiteral("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 2; ++i) {
        buttons_[static_cast<std::size_t>(i)]->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        row->addWidget(buttons_[static_cast<std::size_t>(i)]);
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this] { Guard([&] { OKClicked(); }); });
    // Cancel goes through the overridden reject and so reaches CancelRequested.
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(row);
    main->setSizeConstraint(QLayout::SetFixedSize);
    // Tab order: OK, Cancel, data field, template field, data browse, template browse.
    QWidget* previous = buttons_[0];
    for (QWidget* next : std::initializer_list<QWidget*>{buttons_[1], fields_[0], fields_[1], buttons_[2], buttons_[4]}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void GeneralUserSetupForm::showEvent(QShowEvent* event)
{
    FieldDialog::showEvent(event);
    // Runs at every showing, so the fields show the current settings each time.
    Guard([&] { Load(); });
}

void GeneralUserSetupForm::Load()
{
    setWindowTitle(QStringLiteral("TOLVE Default Setup - File Locations"));
    // With no settings given, a fresh SettingsClass owned by the form is used, and OK writes into
    // it.
    if (!settings_) {
        ownSettings_ = SettingsClass();
        settings_ = &ownSettings_;
    }
    working_ = SettingsClass();
    settings_->CopyDataTo(working_);
    fields_[0]->WriteText(QString::fromStdString(TrimBlanks(working_.DataDir().string())));
    fields_[1]->WriteText(QString::fromStdString(TrimBlanks(working_.TemplateDir().string())));
    // The focus starts on OK, so no field has it and no focus-out commit is pending.
    buttons_[0]->setFocus();
}

void GeneralUserSetupForm::FieldFocused(int index)
{
    DialogField* field = fields_.at(static_cast<std::size_t>(index));
    // Text that is already trimmed is not rewritten, so the modified flag stays.
    field->WriteText(QString::fromStdString(TrimBlanks(field->text().toStdString())));
}

void GeneralUserSetupForm::Browse(int index)
{
    DialogField* field = fields_.at(static_cast<std::size_t>(index));
    const std::string current = field->text().toStdString();
    const std::optional<std::filesystem::path> chosen = prompt_.BrowseForFolder("Select directory", current);
    // A cancelled browser keeps the current text, trimmed.
    field->WriteText(QString::fromStdString(TrimBlanks(chosen ? chosen->string() : current)));
    field->setFocus();
}

bool GeneralUserSetupForm::NameIsValid(const std::string& name)
{
    try {
        // The validation's own messages are shown through this dialog's prompt.
        DialogUserPrompt userPrompt(prompt_);
        return UtilityFileOps::IsValidDirectoryName(name, userPrompt);
    } catch (const RunTimeError& e) {
        prompt_.Message("Error: " + std::to_string(e.Number()) + " .... " + e.Description(), ApplicationTitle(),
                        DialogPrompt::Icon::None);
    } catch (const std::exception& e) {
        prompt_.Message(std::string("Error: 0 .... ") + e.what(), ApplicationTitle(), DialogPrompt::Icon::None);
    }
    return false;
}

void GeneralUserSetupForm::OfferToCreate(const std::string& name, const char* which)
{
    if (UtilityFileOps::DirExists(name)) {
        return;
    }
    // A refused offer or a failed creation does not stop OK; the dialog still accepts.
    if (!prompt_.AskYesNo(std::string("The specified ") + which + " directory does not exist. Do you want to create it now?",
                          "Directory does not exist")) {
        return;
    }
    if (!UtilityFileOps::CreateFolder(name)) {
        prompt_.Message("Error: Cannot create the following directory.\r\n\r\n" + name, "Error",
                        DialogPrompt::Icon::None);
    }
}

void GeneralUserSetupForm::OKClicked()
{
    const std::string data = TrimBlanks(fields_[0]->text().toStdString());
    const std::string templates = TrimBlanks(fields_[1]->text().toStdString());
    // The data name is checked first; the first invalid name leaves the dialog open with the focus
    // on its field.
    if (!NameIsValid(data)) {
        prompt_.Message("     Error: The specified data directory is invalid.     ", "Invalid Directory Name",
                        DialogPrompt::Icon::None);
        fields_[0]->setFocus();
        return;
    }
    if (!NameIsValid(templates)) {
        prompt_.Message("     Error: The specified template directory is invalid.     ", "Invalid Directory Name",
                        DialogPrompt::Icon::None);
        fields_[1]->setFocus();
        return;
    }
    settings_->SetDataDir(data);
    settings_->SetTemplateDir(templates);
    working_.SetDataDir(data);
    working_.SetTemplateDir(templates);
    // The working copy's general settings, holding both names, are copied into the defaults.
    if (defaults_) {
        working_.GeneralSettings()->CopyDataTo(*defaults_->GeneralSettings());
    }
    OfferToCreate(data, "data");
    OfferToCreate(templates, "template");
    // The dialog accepts before saving; an error from the save is caught by Guard after the dialog
    // has closed and kept for RethrowPendingError.
    QDialog::accept();
    if (defaults_) {
        defaults_->SaveDataToFile();
    }
}

// Calls the base reject directly, since the override would lead back here; nothing is written.
void GeneralUserSetupForm::CancelRequested() { QDialog::reject(); }

} // namespace tolve
