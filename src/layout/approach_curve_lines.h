#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/edge_list.h"
#include "geometry/point_record.h"

namespace tolve {

class UserPrompt;

// Message shown when the centre of a line's element along an approach curve
// cannot be found.
inline const std::string ApproachLineErrorText = "Error: Cannot determine lane marking geometry for reverse curve";
inline const std::string ApproachLineErrorTitle = "Unexpected Error";

// One entry lane line or centre line while it is being extended.
struct ApproachLineWork {
    EdgeListClass list;       // the entry element, then one element per curve
    int16_t runningType = 1;  // CurveKind of the last element
    int16_t lineType = 1;     // 1 dashed lane line, 4 centre line
};

// The working lines of a leg with N entry lanes, in this order: lane lines
// 1 .. N - 1, the entry centre line, the inner-lane and the outer-lane centre
// line (N + 2 lines; none when N < 1).
//
// Adds to every non-empty line its element for one curve: from the end of
// its last arc to the point at the line's fraction of the way from RE (the
// new end of the right edge) to LE (that of the left edge), turning with the
// right edge's running type tR. The arc touches the line's last element at
// their joint. When its centre cannot be found the message is shown through
// prompt (nullptr: silent) and the line gets a straight chord of kind tR;
// when tR is 3 the line gets a straight piece. When the new point coincides
// with the joint (a curve of zero length) the line gets an element of zero
// length of kind tR that keeps the line's direction at the joint.
void ExtendEntLinesAlongCurve(std::vector<ApproachLineWork>& lines, int16_t N, const PointRecord& RE,
                              const PointRecord& LE, int16_t tR, UserPrompt* prompt);

// Appends the final 100 m straight to every non-empty line (legBearing in
// radians, see AppendApproachFinalStraight).
void AppendEntLinesFinalStraights(std::vector<ApproachLineWork>& lines, double legBearing);

} // namespace tolve
