// The program a packaged game ships under its own name: the host's start-up,
// frames and shutdown, with no command line. Its title and icon, its module
// and its assets all come from the folder it lies in, wherever that folder
// was unpacked and whatever the working directory: an "assets" directory
// where the player happens to start it is never taken for the game's.
#include <filesystem>
#include <string>

#include "Lifecycle.h"
#include "Loader.h"
#include "PlayerFiles.h"
#include "raylib.h"

int main() {
    std::error_code ignored;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", ignored).filename().string();
    const Player::Files files = Player::Beside(GetApplicationDirectory(), program);

    Lifecycle::Settings settings;
    settings.title = files.title;
    settings.icon = files.icon;
    // A missing directory ends start-up with its path in the message.
    settings.assets = files.assets;
    // Looked up through the run path ($ORIGIN: beside the program), and
    // named, so that a missing one is reported with the loader's reason.
    settings.module = DefaultGameModule;

    Lifecycle::Start(settings);
    while (Lifecycle::Running()) Lifecycle::Frame();
    Lifecycle::Stop();
    return Lifecycle::ExitCode();
}
