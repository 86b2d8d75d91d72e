/*
 * Keeps an ordered, doubly linked list of a group's controls and nested groups, and switches them
 * all to one mode at a time. Insert puts each node in nodes_, which owns it, and links it to the
 * end of the list that starts at head_. SetMode sets the frame first, then walks the list, sending
 * nested groups back through SetMode and plain widgets through SetControlMode.
 */
#include "dialogs/control_group.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QWidget>

namespace tolve {

// Walks from this node to the last one on each call, so appending costs time in proportion to the
// list's length.
LinkedObjClass* LinkedObjClass::Append(LinkedObjClass* node)
{
    LinkedObjClass* last = this;
    while (last->next_) {
        last = last->next_;
    }
    last->next_ = node;
    node->prev_ = last;
    return node;
}

void ControlGroupClass::Insert(LinkedObjClass::ItemType item)
{
    // Nodes are held by unique_ptr, so their addresses stay fixed when the vector grows and the
    // raw prev and next links stay valid.
    nodes_.push_back(std::make_unique<LinkedObjClass>());
    LinkedObjClass* node = nodes_.back().get();
    node->SetItem(item);
    if (!head_) {
        head_ = node;
    } else {
        head_->Append(node);
    }
}

void ControlGroupClass::InsertControl(QWidget* control) { Insert(control); }

void ControlGroupClass::InsertControl(ControlGroupClass* group) { Insert(group); }

namespace {

void ShowEnabled(QWidget* w)
{
    w->setVisible(true);
    w->setEnabled(true);
}

// The chosen role sets the field background from the application palette, while the window and
// text colours are set to the same values in every mode.
void SetColours(QWidget* w, QPalette::ColorRole background)
{
    QPalette p = w->palette();
    const QPalette system = QApplication::palette();
    p.setColor(QPalette::Base, system.color(background));
    p.setColor(QPalette::Window, system.color(QPalette::Button));
    p.setColor(QPalette::Text, system.color(QPalette::WindowText));
    p.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
    w->setPalette(p);
}

} // namespace

// Disabled only disables the control, while Hidden hides and disables it. Editable and read-only
// look both show and enable the control first. A read-only line edit then loses its frame and
// takes a button-coloured background, and a radio button in read-only look is disabled again.
// Widgets of other types are only shown and enabled.
void ControlGroupClass::SetControlMode(QWidget* control, int mode)
{
    if (!control) {
        return;
    }
    if (mode == Disabled) {
        control->setEnabled(false);
        return;
    }
    if (mode == Hidden) {
        control->setVisible(false);
        control->setEnabled(false);
        return;
    }
    ShowEnabled(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setReadOnly(mode == ReadOnlyLook);
        edit->setFrame(mode == Editable);
        SetColours(edit, mode == Editable ? QPalette::Base : QPalette::Button);
    } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
        SetColours(option, QPalette::Button);
        if (mode == ReadOnlyLook) {
            option->setEnabled(false);
        }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setFrameShape(QFrame::NoFrame);
        SetColours(label, QPalette::Button);
    }
}

void ControlGroupClass::SetMode(int mode)
{
    // Any other mode value is ignored, including by nested groups, because they are reached only
    // through this loop.
    if (mode != Editable && mode != ReadOnlyLook && mode != Disabled && mode != Hidden) {
        return;
    }
    if (frame_) {
        if (mode == Disabled) {
            frame_->setEnabled(false);
        } else if (mode == Hidden) {
            frame_->setVisible(false);
            frame_->setEnabled(false);
        } else {
            ShowEnabled(frame_);
        }
    }
    for (LinkedObjClass* node = head_; node; node = node->NextLinkedObj()) {
        // Null group pointers and empty (monostate) nodes are skipped.
        if (auto* group = std::get_if<ControlGroupClass*>(&node->Item())) {
            if (*group) {
                (*group)->SetMode(mode);
            }
        } else if (auto* control = std::get_if<QWidget*>(&node->Item())) {
            SetControlMode(*control, mode);
        }
    }
}

} // namespace tolve
