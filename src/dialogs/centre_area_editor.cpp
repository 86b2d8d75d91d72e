/*
 * Holds the central-area dialog's state apart from its widgets: a working copy of the whole
 * description, the three field texts with their modified flags, and the edge option. Commit runs a
 * field's rule only when its text changed since the last show or commit. Whatever the rule
 * decides, Store then writes all three texts into working_. When the width or lane rule finds legs
 * that are wider than the new circulating values, or have more lanes, it asks the user and, on
 * Yes, cuts those legs down in working_. A refused value puts back the text taken from working_.
 */
#include "dialogs/centre_area_editor.h"

#include <algorithm>
#include <cmath>

#include "dialogs/dialog_numbers.h"
#include "dialogs/dialog_prompt.h"
#include "geometry/tolve_utility.h"
#include "model/number_format.h"

namespace tolve {

namespace {

const char* const LegsQuestionStart =
    "One or more legs of this roundabout has been found to contain entrances and/or ";

// Text that cannot be parsed counts as 0.
double Value(const std::string& text) { return DialogNumbers::WholeNumber(text).value_or(0); }

// The default lane count for a width is one lane per full 4 m, and never fewer than one. For
// example, w = 10 gives trunc(2.5) = 2, and w = 3.5 gives 0, which is raised to 1.
std::string LaneText(double w)
{
    const double lanes = std::max(1.0, std::trunc(w / 4));
    return FormatInteger(static_cast<long long>(lanes));
}

} // namespace

void CentreAreaEditor::Load(const RoundaboutDataClass& caller)
{
    caller.CopyDataTo(working_);
    Show();
}

void CentreAreaEditor::Show()
{
    const CentreAreaClass& ca = working_.CentreArea();
    texts_[0] = DialogNumbers::General(ca.CentreIslandRadius());
    texts_[1] = DialogNumbers::General(ca.CirculatingRoadWidth());
    texts_[2] = FormatInteger(ca.NoOfCirculatingLanes());
    // An edge type of 1 shows as option 0 (Kerbing); any other value shows as option 1 (Edge
    // Line).
    edgeOption_ = ca.CentreIslandEdgeType() == 1 ? 0 : 1;
    // The flags are cleared after showing, so only later edits mark a field as modified.
    modified_.fill(false);
}

void CentreAreaEditor::SetText(int i, const std::string& text)
{
    auto& t = texts_.at(static_cast<std::size_t>(i));
    if (t != text) {
        t = text;
        modified_.at(static_cast<std::size_t>(i)) = true;
    }
}

// Trimming on focus is not a user edit, so the flag is put back to what it was before the trim.
void CentreAreaEditor::Focus(int i)
{
    const bool flag = Modified(i);
    SetText(i, TrimBlanks(Text(i)));
    modified_.at(static_cast<std::size_t>(i)) = flag;
}

void CentreAreaEditor::Store()
{
    CentreAreaClass& ca = working_.CentreArea();
    ca.SetCentreIslandRadius(Value(texts_[0]));
    ca.SetCirculatingRoadWidth(Value(texts_[1]));
    // The lane count is rounded, then clamped to the int16_t range before the cast, so a huge
    // typed value cannot overflow the cast.
    const double lanes = std::nearbyint(Value(texts_[2]));
    ca.SetNoOfCirculatingLanes(static_cast<int16_t>(std::clamp(lanes, -32768.0, 32767.0)));
    ca.SetCentreIslandEdgeType(static_cast<int16_t>(edgeOption_ == 0 ? 1 : 2));
}

// Puts back the field's text from working_. This goes through SetText, which may set the flag, but
// Commit clears that flag afterwards.
void CentreAreaEditor::Restore(int i)
{
    const CentreAreaClass& ca = working_.CentreArea();
    switch (i) {
    case 0: SetText(0, DialogNumbers::General(ca.CentreIslandRadius())); break;
    case 1: SetText(1, DialogNumbers::General(ca.CirculatingRoadWidth())); break;
    default: SetText(2, FormatInteger(ca.NoOfCirculatingLanes())); break;
    }
}

void CentreAreaEditor::Error(const std::string& first, const std::string& second)
{
    prompt_.Message(first + "\r\n" + second, "Error", DialogPrompt::Icon::None);
}

bool CentreAreaEditor::Commit(int i)
{
    if (!Modified(i)) {
        return true;
    }
    SetText(i, TrimBlanks(Text(i)));
    bool accepted = false;
    switch (i) {
    case 0: accepted = CheckIslandRadius(); break;
    case 1: accepted = CheckCirculatingWidth(); break;
    default: accepted = CheckCirculatingLanes(); break;
    }
    // Store runs even after a refusal. By then the refused text has been restored, so the
    // committed values are stored again, along with any lane text the width rule set.
    Store();
    modified_.at(static_cast<std::size_t>(i)) = false;
    return accepted;
}

void CentreAreaEditor::ClickEdgeOption(int i)
{
    edgeOption_ = i == 0 ? 0 : 1;
    Store();
}

bool CentreAreaEditor::CheckIslandRadius()
{
    const std::optional<double> r = DialogNumbers::WholeNumber(texts_[0]);
    if (r && *r >= 3 && *r <= 200) {
        return true;
    }
    Error("Error: Invalid Data has been entered for the centre island radius",
          "Value must be a numeric in the range 3 .. 200");
    Restore(0);
    return false;
}

// Accepts widths from 3.5 to 50 inclusive. Any leg whose entry or exit road is wider than the new
// width triggers the question.
bool CentreAreaEditor::CheckCirculatingWidth()
{
    const std::optional<double> wRead = DialogNumbers::WholeNumber(texts_[1]);
    if (!wRead || *wRead < 3.5 || *wRead > 50) {
        Error("Error: Invalid Data has been entered for the circulating road width ",
              "Value must be a numeric in the range 3.5 .. 50");
        Restore(1);
        return false;
    }
    const double w = *wRead;
    bool wider = false;
    for (int16_t k = 1; k <= working_.NoOfLegs() && !wider; ++k) {
        const LegClass* leg = working_.Leg(k);
        wider = w < leg->EntRoadWidth() || w < leg->ExitRoadWidth();
    }
    if (!wider) {
        // Replaces the lane text with the default for the new width. Store writes it into
        // working_, and the lane field's flag is set if its text changed.
        SetText(2, LaneText(w));
        return true;
    }
    if (!prompt_.AskYesNo(std::string(LegsQuestionStart) +
                              "\r\nexits that are wider than the the circulating carriageway. Do you want to update these legs?",
                          "Warning")) {
        Restore(1);
        return false;
    }
    for (int16_t k = 1; k <= working_.NoOfLegs(); ++k) {
        LegClass* leg = working_.Leg(k);
        if (w < leg->EntRoadWidth()) {
            leg->SetEntRoadWidth(w);
            // A leg's lanes are reduced only when trunc(w/3) is below its current count, and are
            // then set to trunc(w/3.5). For example, w = 7 with 3 lanes gives 2 < 3, so the leg
            // gets trunc(2) = 2 lanes. With w = 6.5 and 2 lanes, 2 is not < 2, so the leg keeps 2
            // lanes.
            if (std::trunc(w / 3) < leg->EntNoOfLanes()) {
                leg->SetEntNoOfLanes(static_cast<int16_t>(std::trunc(w / 3.5)));
            }
        }
        if (w < leg->ExitRoadWidth()) {
            leg->SetExitRoadWidth(w);
            if (std::trunc(w / 3) < leg->ExitNoOfLanes()) {
                leg->SetExitNoOfLanes(static_cast<int16_t>(std::trunc(w / 3.5)));
            }
        }
    }
    SetText(2, LaneText(w));
    return true;
}

// The upper bound comes from the width text as it stands now. For example, a width of 10 gives m =
// trunc(2.86) = 2, so only 1 or 2 is accepted. The text must also pass IsInteger.
bool CentreAreaEditor::CheckCirculatingLanes()
{
    const double w = Value(texts_[1]);
    const double m = std::trunc(w / 3.5);
    const std::optional<double> n = DialogNumbers::WholeNumber(texts_[2]);
    if (!TOLVE_Utility::IsInteger(texts_[2]) || !n || *n < 1 || *n > m) {
        Error("Error: Invalid Data has been entered for the number of circulating lanes ",
              "Value must be a numeric in the range 1 .. " + DialogNumbers::General(m));
        Restore(2);
        return false;
    }
    bool more = false;
    for (int16_t k = 1; k <= working_.NoOfLegs() && !more; ++k) {
        const LegClass* leg = working_.Leg(k);
        more = *n < leg->ExitNoOfLanes() || *n < leg->EntNoOfLanes();
    }
    if (!more) {
        return true;
    }
    if (!prompt_.AskYesNo(std::string(LegsQuestionStart) +
                              "\r\nexits more number of lanes than the circulating number of lanes. Do you want to update these legs?",
                          "Warning")) {
        Restore(2);
        return false;
    }
    // On Yes, every leg entry or exit with more lanes than n is cut down to n.
    const auto lanes = static_cast<int16_t>(*n);
    for (int16_t k = 1; k <= working_.NoOfLegs(); ++k) {
        LegClass* leg = working_.Leg(k);
        if (leg->EntNoOfLanes() > lanes) {
            leg->SetEntNoOfLanes(lanes);
        }
        if (leg->ExitNoOfLanes() > lanes) {
            leg->SetExitNoOfLanes(lanes);
        }
    }
    return true;
}

} // namespace tolve
