#pragma once

namespace tolve {

class RoundaboutAccClass;
class RoundaboutDataClass;
class RoundaboutVPathClass;
class UserPrompt;

// Fills results, emptied first, from a description and the paths generated
// for every pair of its legs, choosing the accident types and path lists by
// the number of circulating lanes:
//   one lane: single vehicle, rear-end and entering/circulating on the CAL
//     paths;
//   more: the same three on the SIIL paths, exiting/circulating with SIOL
//     circulating and SIIL exiting paths, and sideswipe with CAL cutting
//     and SIIL not-cutting paths;
//   one or more: other accidents.
// The sideswipe model tells prompt (nullptr: error.log) about cutting arcs
// that the not-cutting path lacks. A RunTimeError raised by a model ends
// the generation; the lists filled until then keep their records.
void GenerateAccRates(const RoundaboutDataClass& data, const RoundaboutVPathClass& paths,
                      RoundaboutAccClass& results, UserPrompt* prompt);

} // namespace tolve
