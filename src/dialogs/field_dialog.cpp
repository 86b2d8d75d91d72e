/*
 * Qt line edits and a dialog base that turn focus changes and Enter into commits of the derived
 * dialog's fields. Each DialogField emits its index on focus in, focus out and Enter; AddField
 * connects these to the dialog, which calls the virtual FieldFocused, CommitField and FieldEnter.
 * The committing_ flag stops a commit from starting another one, for example when a message box
 * takes the focus. A refused focus-out commit is remembered so that the next CommitBeforeOK fails
 * once. Every handler runs inside Guard, which keeps the first thrown error, closes the dialog and
 * leaves the error for RethrowPendingError after the dialog has closed.
 */
#include "dialogs/field_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace tolve {

DialogField::DialogField(int index, QWidget* parent) : QLineEdit(parent), index_(index)
{
    // Any text change, typed or made by setText, sets the flag; only SetModified clears it.
    connect(this, &QLineEdit::textChanged, this, [this] { modified_ = true; });
}

void DialogField::WriteText(const QString& text)
{
    // An identical text is not written again, so neither the field nor its modified flag is
    // touched.
    if (text != this->text()) {
        setText(text);
    }
}

void DialogField::WriteTextKeepFlag(const QString& text)
{
    // Saved first because the textChanged that WriteText may cause sets the flag.
    const bool flag = modified_;
    WriteText(text);
    modified_ = flag;
}

void DialogField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit FocusEntered(index_);
    // Select the whole text also when the focus came by a click.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) {
            selectAll();
        }
    });
}

void DialogField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The focus leaving for another control commits; a popup or another
    // window taking the focus for a while does not.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        emit FocusLeft(index_);
    }
}

void DialogField::keyPressEvent(QKeyEvent* event)
{
    // Enter is consumed here and not passed to QLineEdit or the dialog, so the dialog decides
    // alone what Enter in a field does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit EnterPressed(index_);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

FieldDialog::FieldDialog(QWidget* parent) : QDialog(parent)
{
    // A fixed-size dialog with a title, a system menu and a close box, and no minimize or maximize
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
}

FieldDialog::~FieldDialog()
{
    // The fields outlive this part of the dialog while the window goes.
    for (DialogField* f : fields_) {
        f->disconnect(this);
    }
}

void FieldDialog::AddField(DialogField* field)
{
    fields_.append(field);
    // The focus-enter handler also runs in Guard, so an error there closes the dialog.
    connect(field, &DialogField::FocusEntered, this, [this](int i) { Guard([&] { FieldFocused(i); }); });
    connect(field, &DialogField::FocusLeft, this, &FieldDialog::OnFocusLeft);
    connect(field, &DialogField::EnterPressed, this, &FieldDialog::OnEnter);
}

void FieldDialog::FieldFocused(int) {}

DialogField* FieldDialog::FocusedField() const
{
    // The dialog's focus widget, also while another window is active.
    for (DialogField* f : fields_) {
        // QWidget::focusWidget keeps the last focused child even while another window is active,
        // so a field can still be found after a message box opened.
        if (f == focusWidget()) {
            return f;
        }
    }
    return nullptr;
}

void FieldDialog::OnFocusLeft(int index)
{
    // While the dialog is hidden or closing, a field losing the focus commits nothing.
    if (committing_ || !isVisible()) {
        return;
    }
    committing_ = true;
    bool accepted = true;
    Guard([&] { accepted = CommitField(index); });
    committing_ = false;
    // Every focus-out commit overwrites the flag, so only the latest refusal counts.
    lastFocusCommitRefused_ = !accepted;
}

void FieldDialog::OnEnter(int index)
{
    if (committing_) {
        return;
    }
    committing_ = true;
    Guard([&] { FieldEnter(index); });
    committing_ = false;
}

void FieldDialog::FieldEnter(int) {}

bool FieldDialog::CommitBeforeOK()
{
    // Example: a bad value is typed and OK is clicked; the focus-out commit is refused, so this OK
    // returns false; the next OK commits again.
    if (lastFocusCommitRefused_) {
        lastFocusCommitRefused_ = false;
        return false;
    }
    // When the focus has already moved to the OK button, no field has it and nothing is committed
    // twice.
    if (DialogField* f = FocusedField()) {
        bool accepted = true;
        committing_ = true;
        Guard([&] { accepted = CommitField(f->Index()); });
        committing_ = false;
        if (!accepted) {
            return false;
        }
    }
    return true;
}

void FieldDialog::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        pending_ = std::current_exception();
        // The base reject is called, not the override, so CancelRequested does not run after an
        // error.
        QDialog::reject();
    }
}

void FieldDialog::RethrowPendingError()
{
    if (pending_) {
        std::exception_ptr e = pending_;
        // Cleared before rethrowing, so each error is raised only once.
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
}

void FieldDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (escapeCancels_) {
            reject();
        }
        // Accepted even when Escape does not cancel, so QDialog's own Escape handling never runs.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button with the focus is pressed by Enter; nothing else is.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()); button && isAncestorOf(button)) {
            button->click();
        }
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FieldDialog::reject()
{
    // Whether the dialog closes is left to CancelRequested.
    Guard([&] { CancelRequested(); });
}

} // namespace tolve
