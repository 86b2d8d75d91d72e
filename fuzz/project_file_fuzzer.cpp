// Feeds arbitrary bytes to the project file reader and writer and then to
// the whole pipeline (layout, vehicle paths, accident rates, report
// document); project_file_harness.h holds the body and says what an input
// is and what counts as a fault. A fault aborts the run, and so does any
// report of the sanitizers (undefined behaviour included: it halts the run).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "project_file_harness.h"

// Undefined behaviour ends the run like any other finding.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

// Temporary files go to memory when the system offers it: every save is
// flushed to disk, which would otherwise set the pace of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::error_code ec;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec))
        setenv("TMPDIR", "/dev/shm", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size)
{
    const std::string fault =
        tolve_fuzz::RunProjectFileInput(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
