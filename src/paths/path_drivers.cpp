/*
 * Builds the store's vehicle paths by pairing entry and exit legs, generating each requested path
 * type, and copying each built path into the list for its type. Both drivers reset the store
 * first, so earlier paths are lost. Generation leaves the lists untouched, and AppendVPath is the
 * only step that writes them.
 */
#include "paths/path_drivers.h"

#include "paths/vpath_generation.h"

namespace tolve {

bool IsGeneratedMovement(const RoundaboutDataClass& data, int16_t fromLeg, int16_t toLeg)
{
    const LegClass* from = data.Leg(fromLeg);
    const LegClass* to = data.Leg(toLeg);
    if (from == nullptr || to == nullptr)
        return false;
    // Type 3 is accepted on both sides, so a leg of that type can be both the entry and the exit
    // of a movement.
    return (from->legType() == 1 || from->legType() == 3) && (to->legType() == 2 || to->legType() == 3);
}

void AppendVPath(RoundaboutVPathClass& store, int16_t pathType, const VehiclePathClass& path)
{
    switch (pathType) {
    case 1:
        store.AddCALVPath();
        // The appended empty path sits at index equal to the new count (lists count from 1), so
        // the copy fills exactly that new entry.
        path.CopyDataTo(*store.CALVPath(store.NoOfCALVPaths()));
        break;
    case 2:
        store.AddSIILVPath();
        path.CopyDataTo(*store.SIILVPath(store.NoOfSIILVPaths()));
        break;
    case 3:
        store.AddSIOLVPath();
        path.CopyDataTo(*store.SIOLVPath(store.NoOfSIOLVPaths()));
        break;
    default:
        break;
    }
}

void GenerateAllVehiclePaths(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                             RoundaboutVPathClass& store, UserPrompt* prompt)
{
    store.Initialize();
    const int16_t n = data.NoOfLegs();
    for (int16_t from = 1; from <= n; ++from) {
        // to is advanced before each use, so the first exit tried is the leg after from, not from
        // itself.
        int16_t to = from;
        for (int16_t step = 1; step <= n; ++step) {
            to = data.GetNextLeg(to);
            if (!IsGeneratedMovement(data, from, to))
                continue;
            for (int16_t pathType = 1; pathType <= 3; ++pathType) {
                // A null result means this type cannot be built for the movement, and it is
                // skipped without a message.
                const std::unique_ptr<VehiclePathClass> path =
                    store.GenerateVPath(data, layout, from, to, pathType, prompt);
                if (path)
                    AppendVPath(store, pathType, *path);
            }
        }
    }
}

void GenerateSelectedVehiclePaths(const RoundaboutDataClass& data, const RoundaboutGeometryClass& layout,
                                  const VPathIDListClass& selList, RoundaboutVPathClass& store, UserPrompt* prompt)
{
    store.Initialize();
    const int16_t n = data.NoOfLegs();
    const int16_t m = selList.NoOfVPaths();
    for (int16_t k = 1; k <= m; ++k) {
        const int16_t from = selList.FromLeg(k);
        const int16_t to = selList.ToLeg(k);
        const int16_t pathType = selList.VPathType(k);
        // The legs are checked against 1..n before IsGeneratedMovement reads them. A pathType
        // outside 1..3 still reaches generation, but AppendVPath's default case drops it.
        if (to > n || from > n || to <= 0 || from <= 0 || !IsGeneratedMovement(data, from, to))
            continue;
        const std::unique_ptr<VehiclePathClass> path = store.GenerateVPath(data, layout, from, to, pathType, prompt);
        if (path)
            AppendVPath(store, pathType, *path);
    }
}

} // namespace tolve
