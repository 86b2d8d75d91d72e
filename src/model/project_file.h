#pragma once

#include <filesystem>
#include <string_view>

namespace tolve {

class FileObject;
class RoundaboutDataClass;
class SettingsClass;
class UserPrompt;

// The project file (*.rnd): an INI file holding the roundabout description
// (sections CentreArea, Export, LegDetails, Leg<i>, Leg<i>_ReverseCurve<k>,
// TrafficFlow) followed by the project's accident costs (DEF_AccidentCost)
// and view settings (DEF_VIEW).
//
// Numbers are written locale-free: integers in decimal, reals with at most
// 15 significant digits and no trailing zeros, flags as "1" / "0".
//
// Every failure is a RunTimeError whose description names the file and, for
// a bad value, its section and key:
//   ErrFileNotFound    the file to read does not exist
//   ErrPathFileAccess  the file cannot be read or written, or it is not a
//                      regular file (a folder, FIFO, device or socket is
//                      refused without being opened, so nothing waits)
//   ErrTypeMismatch    a real or integer key that is not a decimal number
//   ErrOverflow        an integer outside -32768..32767, a leg with more
//                      approach curves than the layout can draw
//                      (ReverseCurveListClass::MaxNoOfReverseCurves, on
//                      reading and on writing), or a value that is not
//                      finite on writing
//   ErrInvalidCall     a leg count outside 0..10
//   ErrInvalidFileFormat a file holding a NUL byte (named with its line), a
//                      file with none of the description's sections
//                      (CentreArea, Export, LegDetails, Leg<i>...,
//                      TrafficFlow), or one without the section of a leg
//                      that NoOfLegs announces (a file cut short)
namespace ProjectFile {

// Reads the description's sections through `file` into `data`, which must
// hold no legs (new or just initialised): legs are appended in file order.
// A missing section or key reads as the value a new object has (a curve's
// DefinedBy as 1); legType keeps its two low bits; a flow of a pair that
// cannot carry traffic is dropped. But a file holding a NUL byte, one with
// none of the description's sections, or one without the section of a leg
// that NoOfLegs counts, is refused. On an error `data` is left partly read,
// so callers read into a scratch object (Load does).
void LoadDataFromFile(FileObject& file, RoundaboutDataClass& data);

// Writes the description's sections through `file`: CentreArea, Export,
// LegDetails, then for each leg its section and its curve sections, and the
// flow matrix row by row (n x n keys, 0 for a pair that cannot carry
// traffic). Keys already in `file` are overwritten, nothing is removed.
// The keys wait in `file` until the caller's Flush (after the settings'
// parts are written too).
void SaveDataToFile(FileObject& file, const RoundaboutDataClass& data);

// Opens a project: reads the description and the project's cost and view
// parts of `settings` (the costs not in the file keep their current values)
// into fresh objects, and only when the whole file has been read puts them
// into `data` and `settings` and clears their change flags. On any error
// both are left exactly as they were.
// When the file lacks keys of the description that SaveDataToFile stores
// for what the file holds (so they were read as a new object's values), a
// warning saying how many, naming the first and that the file may be
// incomplete is then shown once on `prompt` (if any). A saved file holds
// them all.
void Load(const std::filesystem::path& path, RoundaboutDataClass& data, SettingsClass& settings,
          UserPrompt* prompt = nullptr);

// Saves a project: the description, then the cost and view parts of
// `settings`, then every section of the old file that the project does not
// own (such as a path-display dialog's settings), in their old order. The
// file is replaced in one go through a temporary file in the same folder
// (through a symbolic link, the file the link names is replaced and the link
// stays); a path that holds anything but a regular file is refused. On
// success the change flags of `data` and `settings` are cleared; on failure
// the old file is untouched and the flags stay as they were.
void Save(const std::filesystem::path& path, RoundaboutDataClass& data, SettingsClass& settings);

// Reads the bytes of a project file exactly as Load reads a file (through a
// temporary file, removed afterwards). Used by the fuzzer and by the test
// that replays the malformed-file corpus.
void ReadFromBytes(std::string_view bytes, RoundaboutDataClass& data, SettingsClass& settings);

} // namespace ProjectFile
} // namespace tolve
