#pragma once

#include <filesystem>
#include <string_view>

namespace tolve {

// Replaces the file `path` by `contents` safely: the bytes go to a temporary
// file with a short name of its own (".tolve-" and eight characters) in the
// same folder, which is flushed to disk and then renamed over the old file.
// A symbolic link (or a chain of them) is followed: the file it names is
// written, created when it does not exist, with the temporary file beside
// it, and the link stays as it was.
//
// Only a regular file or a missing one is replaced; a folder, FIFO, device
// or socket is refused without being opened. On any failure (folder
// missing, folder or file not writable, disk full) the
// temporary file is removed, the old file is left exactly as it was, and
// RunTimeError(ErrPathFileAccess) naming the file is raised.
void AtomicWriteFile(const std::filesystem::path& path, std::string_view contents);

} // namespace tolve
