#pragma once

#include <filesystem>
#include <string_view>

namespace tolve {

// Replaces the file `path` by `contents` safely: the bytes go to a temporary
// file in the same folder, which is flushed to disk and then renamed over the
// old file. A symbolic link is followed, so the file it names is replaced.
//
// On any failure (folder missing, folder or file not writable, disk full) the
// temporary file is removed, the old file is left exactly as it was, and
// RunTimeError(ErrPathFileAccess) naming the file is raised.
void AtomicWriteFile(const std::filesystem::path& path, std::string_view contents);

} // namespace tolve
