#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/roundabout_data.h"

namespace tolve {

class DialogPrompt;

// The central area dialog without its widgets: a working copy of the whole
// description, the texts and modified flags of the three fields (island
// radius, circulating width, circulating lanes), the edge type option and
// the three field rules, two of which offer to bring the legs into line.
class CentreAreaEditor {
public:
    enum FieldIndex { IslandRadius = 0, CirculatingWidth = 1, CirculatingLanes = 2 };

    explicit CentreAreaEditor(DialogPrompt& prompt) : prompt_(prompt) {}

    // A new working copy of the caller's description, shown.
    void Load(const RoundaboutDataClass& caller);
    RoundaboutDataClass& Working() { return working_; }
    // OK: the working copy replaces the caller's description.
    void WriteBack(RoundaboutDataClass& caller) const { working_.CopyDataTo(caller); }

    const std::string& Text(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
    bool Modified(int i) const { return modified_.at(static_cast<std::size_t>(i)); }
    // The user's typing: the flag is set when the text changes.
    void SetText(int i, const std::string& text);
    // Focus: blanks trimmed, the flag kept.
    void Focus(int i);
    // Commit on leaving the field. False when the rule refused the value
    // or the user answered No: the field shows its committed value again
    // and should get the focus back.
    bool Commit(int i);
    // 0 Kerbing, 1 Edge Line.
    int EdgeOption() const { return edgeOption_; }
    void ClickEdgeOption(int i);

private:
    void Show();
    void Store();
    void Restore(int i);
    bool CheckIslandRadius();
    bool CheckCirculatingWidth();
    bool CheckCirculatingLanes();
    void Error(const std::string& first, const std::string& second);

    DialogPrompt& prompt_;
    RoundaboutDataClass working_;
    std::array<std::string, 3> texts_{};
    std::array<bool, 3> modified_{};
    int edgeOption_ = 0;
};

} // namespace tolve
