#pragma once

#include <QDialog>
#include <QLineEdit>

#include <exception>
#include <functional>

namespace tolve {

// A text field of the dialogs: it reports focus in, focus out and Enter,
// and keeps its own modified flag, set by every change of its text (typed
// or written by the dialog) and cleared only by the dialog.
class DialogField : public QLineEdit {
    Q_OBJECT
public:
    DialogField(int index, QWidget* parent);
    int Index() const { return index_; }
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    // Writes the text; the flag is set when the text changes.
    void WriteText(const QString& text);
    // Writes the text and leaves the flag as it was.
    void WriteTextKeepFlag(const QString& text);

signals:
    void FocusEntered(int index);
    void FocusLeft(int index);
    void EnterPressed(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int index_;
    bool modified_ = false;
};

// The frame of the data-entry dialogs: fields commit when they lose the
// focus; a commit refused while the focus moved on keeps OK from closing the
// dialog; Enter and Escape do only what the dialog asks (Escape can mean
// Cancel); the close box means Cancel; an error raised in a handler closes
// the dialog as Cancel and is kept for the caller (RethrowPendingError).
class FieldDialog : public QDialog {
    Q_OBJECT
public:
    explicit FieldDialog(QWidget* parent);
    ~FieldDialog() override;
    // Raises again, once, an error that ended the last showing.
    void RethrowPendingError();

protected:
    void AddField(DialogField* field);
    // The field's commit; false when its value was refused (the field then
    // gets the focus back).
    virtual bool CommitField(int index) = 0;
    virtual void FieldFocused(int index);
    // Enter in a field; by default nothing.
    virtual void FieldEnter(int index);
    // Cancel, Escape (when it cancels) and the close box.
    virtual void CancelRequested() = 0;
    // Before OK: commits the field that has the focus; false when it or
    // the commit made as the focus moved to the button was refused.
    bool CommitBeforeOK();
    void SetEscapeCancels(bool v) { escapeCancels_ = v; }
    // Runs a handler; an error closes the dialog and is kept.
    void Guard(const std::function<void()>& handler);
    DialogField* FocusedField() const;

    void keyPressEvent(QKeyEvent* event) override;

public:
    void reject() override;

private:
    void OnFocusLeft(int index);
    void OnEnter(int index);

    bool escapeCancels_ = false;
    bool lastFocusCommitRefused_ = false;
    bool committing_ = false;
    std::exception_ptr pending_;
    QList<DialogField*> fields_;
};

} // namespace tolve
