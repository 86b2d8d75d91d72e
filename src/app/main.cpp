#include <QApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_module.h"

int main(int argc, char* argv[])
{
    // Without a display (an unattended "-E -S" run) the windows are made
    // off screen instead of failing to reach a display server.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TOLVE"));
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return tolve::MainModule::Main(arguments);
}
