/*
 * Entry-side counterparts of the departure generators: each binds one member and
 * FittingSide::Entry and passes the leg through unchanged. The Segments functions run the full
 * choice among straight, left curve, right curve or nothing. The LeftCurve and RightCurve
 * functions go to one curve fit directly.
 */
#include "paths/entry_side_fitting.h"

#include "paths/departure_curve_fits.h"
#include "paths/departure_fitting.h"

namespace tolve {

// Entry reads the approach carriageway's fields with side sign -1, so every lateral position,
// reference point and side test is mirrored across the leg axis.
std::unique_ptr<EdgeListClass> GenerateCALEntrySegments(const RoundaboutDataClass& data,
                                                        const RoundaboutGeometryClass& layout, int16_t leg,
                                                        int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, leg, segmentKind, FittingSide::Entry, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILEntrySegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, leg, segmentKind, FittingSide::Entry, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLEntrySegments(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind)
{
    return ChooseFittedSegment(data, layout, leg, segmentKind, FittingSide::Entry, SIOLFitting);
}

// These skip the choice table: no reference radius, boundary kind or side test is checked here
// before the left curve fit runs.
std::unique_ptr<EdgeListClass> GenerateCALEntryLeftCurve(const RoundaboutDataClass& data,
                                                         const RoundaboutGeometryClass& layout, int16_t leg,
                                                         int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, leg, segmentKind, FittingSide::Entry, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILEntryLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, leg, segmentKind, FittingSide::Entry, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLEntryLeftCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind)
{
    return FitLeftCurve(data, layout, leg, segmentKind, FittingSide::Entry, SIOLFitting);
}

// As with the left curves, the right curve fit runs whatever ChooseFittedSegment would pick for
// the same leg and member.
std::unique_ptr<EdgeListClass> GenerateCALEntryRightCurve(const RoundaboutDataClass& data,
                                                          const RoundaboutGeometryClass& layout, int16_t leg,
                                                          int16_t& segmentKind)
{
    return FitRightCurve(data, layout, leg, segmentKind, FittingSide::Entry, CALFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIILEntryRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t leg,
                                                           int16_t& segmentKind)
{
    return FitRightCurve(data, layout, leg, segmentKind, FittingSide::Entry, SIILFitting);
}

std::unique_ptr<EdgeListClass> GenerateSIOLEntryRightCurve(const RoundaboutDataClass& data,
                                                           const RoundaboutGeometryClass& layout, int16_t leg,
                                                           int16_t& segmentKind)
{
    return FitRightCurve(data, layout, leg, segmentKind, FittingSide::Entry, SIOLFitting);
}

} // namespace tolve
