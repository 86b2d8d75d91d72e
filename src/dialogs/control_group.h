#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class QWidget;

namespace tolve {

class ControlGroupClass;

// A node of a control group's member list: a control or a nested group.
class LinkedObjClass {
public:
    using ItemType = std::variant<std::monostate, QWidget*, ControlGroupClass*>;

    const ItemType& Item() const { return item_; }
    void SetItem(ItemType item) { item_ = item; }
    LinkedObjClass* PrevLinkedObj() const { return prev_; }
    void SetPrevLinkedObj(LinkedObjClass* node) { prev_ = node; }
    LinkedObjClass* NextLinkedObj() const { return next_; }
    void SetNextLinkedObj(LinkedObjClass* node) { next_ = node; }
    // Links the node after the last node of this node's list; returns it.
    LinkedObjClass* Append(LinkedObjClass* node);

private:
    ItemType item_;
    LinkedObjClass* prev_ = nullptr;
    LinkedObjClass* next_ = nullptr;
};

// A frame bound to the ordered list of the controls in it, so that a
// dialog switches the whole frame at once: 1 editable, 0 read-only look,
// -2 disabled, -1 hidden; any other mode changes nothing. A member may be a
// nested group, which is switched whole (its frame and its members) in its
// turn. Members are held by reference; the group owns its nodes.
class ControlGroupClass {
public:
    enum Mode : int16_t { Editable = 1, ReadOnlyLook = 0, Disabled = -2, Hidden = -1 };

    void InsertControl(QWidget* control);
    void InsertControl(ControlGroupClass* group);
    void SetFrameObj(QWidget* frame) { frame_ = frame; }
    QWidget* FrameObj() const { return frame_; }
    LinkedObjClass* Head() const { return head_; }
    void SetMode(int mode);

private:
    void Insert(LinkedObjClass::ItemType item);
    static void SetControlMode(QWidget* control, int mode);

    QWidget* frame_ = nullptr;
    LinkedObjClass* head_ = nullptr;
    std::vector<std::unique_ptr<LinkedObjClass>> nodes_;
};

} // namespace tolve
