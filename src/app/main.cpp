#include <QApplication>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/main_module.h"

namespace {

// Qt wants a run-time folder of the user's own (XDG_RUNTIME_DIR, mode 0700)
// and complains on standard error when the session has none, as under cron
// or a service. Such a run gets a private folder for its lifetime, so that
// an unattended "-E -S" run says nothing when it succeeds.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder()
    {
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (set != nullptr && *set != '\0') {
            return;
        }
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            base = "/tmp";
        }
        std::string name = (base / "tolve-runtime-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            return; // Qt then falls back to its own folder and says so
        }
        folder_ = name;
        setenv("XDG_RUNTIME_DIR", name.c_str(), 1);
    }
    ~PrivateRuntimeFolder()
    {
        if (!folder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace

int main(int argc, char* argv[])
{
    // Without a display (an unattended "-E -S" run) the windows are made
    // off screen instead of failing to reach a display server.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Made before the application and removed after it has gone.
    const PrivateRuntimeFolder runtimeFolder;
    int status = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("TOLVE"));
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i) {
            arguments.emplace_back(argv[i]);
        }
        status = tolve::MainModule::Main(arguments);
    }
    return status;
}
