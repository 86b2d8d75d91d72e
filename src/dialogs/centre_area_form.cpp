/*
 * Puts CentreAreaEditor on screen as three fields, two radio buttons, and OK and Cancel. Typed
 * text goes to the editor through textEdited, while display goes the other way through ShowTexts.
 * Load copies the caller's data on each show. After each commit every text is shown again, because
 * one field's rule can rewrite another field. OK commits, writes back and drops the caller's
 * pointer; Cancel drops the pointer without writing.
 */
#include "dialogs/centre_area_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolve {

CentreAreaForm::CentreAreaForm(DialogPrompt& prompt, QWidget* parent) : FieldDialog(parent), editor_(prompt)
{
    setWindowTitle(QStringLiteral("Central Island / Circulating Carriageway Parameters"));
    auto* grid = new QGridLayout;
    const char* labels[3] = {"Central Island Radius : ", "Width of Circulating Carriageway : ",
                             "No. of Circulating Lanes : "};
    const char* units[3] = {"metres", "metres", ""};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields_[static_cast<std::size_t>(i)] = new DialogField(i, this);
        fields_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtData%1").arg(i));
        fields_[static_cast<std::size_t>(i)]->setFixedWidth(80);
        grid->addWidget(label, i, 0);
        grid->addWidget(fields_[static_cast<std::size_t>(i)], i, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(units[i]), this), i, 2);
        AddField(fields_[static_cast<std::size_t>(i)]);
        // textEdited fires on user edits and not on programmatic text changes, so ShowTexts never
        // marks a field as modified in the editor.
        connect(fields_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { editor_.SetText(i, t.toStdString()); });
    }
    auto* frame = new QGroupBox(QStringLiteral("Central Island Edge Type"), this);
    auto* frameLayout = new QHBoxLayout(frame);
    options_[0] = new QRadioButton(QStringLiteral("Kerbing"), frame);
    options_[1] = new QRadioButton(QStringLiteral("Edge Line"), frame);
    for (int i = 0; i < 2; ++i) {
        options_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optData%1").arg(i));
        frameLayout->addWidget(options_[static_cast<std::size_t>(i)]);
        connect(options_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { Guard([&] { editor_.ClickEdgeOption(i); }); });
    }
    grid->addWidget(frame, 3, 0, 1, 3);

    auto* buttons = new QVBoxLayout;
    buttons_[0] = new QPushButton(QStringLiteral("OK"), this);
    buttons_[1] = new QPushButton(QStringLiteral("Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        buttons_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        buttons_[static_cast<std::size_t>(i)]->setAutoDefault(false);
        // No button is the default, so Enter in a field presses nothing.
        buttons_[static_cast<std::size_t>(i)]->setDefault(false);
        buttons->addWidget(buttons_[static_cast<std::size_t>(i)]);
    }
    buttons->addStretch();
    connect(buttons_[0], &QPushButton::clicked, this, [this] { Guard([&] { OKClicked(); }); });
    connect(buttons_[1], &QPushButton::clicked, this, [this] { reject(); });

    // The fields and the edge frame sit on the left, with the button column on the right.
    auto* main = new QHBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void CentreAreaForm::showEvent(QShowEvent* event)
{
    FieldDialog::showEvent(event);
    Guard([&] { Load(); });
}

void CentreAreaForm::Load()
{
    // Without a caller description there is nothing to edit, so the dialog closes at once.
    if (!data_) {
        QDialog::reject();
        return;
    }
    editor_.Load(*data_);
    ShowTexts();
    for (DialogField* f : fields_) {
        f->SetModified(false);
    }
}

void CentreAreaForm::ShowTexts()
{
    for (int i = 0; i < 3; ++i) {
        fields_[static_cast<std::size_t>(i)]->WriteText(QString::fromStdString(editor_.Text(i)));
    }
    // EdgeOption is always 0 or 1, which indexes options_ directly.
    options_[static_cast<std::size_t>(editor_.EdgeOption())]->setChecked(true);
}

bool CentreAreaForm::CommitField(int index)
{
    const bool accepted = editor_.Commit(index);
    // All texts are shown again, not just this field's, because a width commit can rewrite the
    // lane text and a refusal restores the old value.
    ShowTexts();
    if (!accepted) {
        DialogField* field = fields_.at(static_cast<std::size_t>(index));
        // The focus is deferred with a zero-delay timer so that it lands after the focus change
        // that triggered the commit.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    return accepted;
}

void CentreAreaForm::FieldFocused(int index)
{
    editor_.Focus(index);
    fields_.at(static_cast<std::size_t>(index))->WriteText(QString::fromStdString(editor_.Text(index)));
}

void CentreAreaForm::OKClicked()
{
    if (!CommitBeforeOK() || !data_) {
        return;
    }
    editor_.WriteBack(*data_);
    // The pointer is cleared after the write-back, so a later show without SetRoundaboutData
    // rejects in Load instead of editing stale data.
    data_ = nullptr;
    QDialog::accept();
}

void CentreAreaForm::CancelRequested()
{
    data_ = nullptr;
    QDialog::reject();
}

} // namespace tolve
