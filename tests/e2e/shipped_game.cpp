#include "shipped_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "debian_packages.h"
#include "harness.h"
#include "project_build.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

const std::string Folder = "MyGame-0.1.0-linux-x86_64";
const std::string Title = "My Game";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files (not directories) an archive holds, by their paths in it.
std::set<std::string> ArchiveFiles(const fs::path& archive) {
    std::set<std::string> files;
    for (const std::string& entry : Lines(RunCommand({"tar", "-tzf", archive.string()}, 60s).out))
        if (!entry.ends_with("/")) files.insert(entry);
    return files;
}

// What the package should hold: its own files, and the asset directory's.
std::set<std::string> ExpectedFiles(const fs::path& assets) {
    std::set<std::string> files;
    for (const char* file : {"MyGame", "libgame.so", "title.txt", "icon.png", "README.txt", "licences/stb.txt"})
        files.insert(Folder + "/" + file);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets))
        if (entry.is_regular_file())
            files.insert(Folder + "/assets/" + fs::relative(entry.path(), assets).string());
    return files;
}

// The packages the README tells the player to install: the words after
// "apt install" on its line.
std::set<std::string> ReadmePackages(const fs::path& readme) {
    std::set<std::string> packages;
    for (const std::string& line : Lines(ReadFile(readme))) {
        const std::size_t at = line.find("apt install ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 12));
        for (std::string word; words >> word;) packages.insert(word);
    }
    return packages;
}

// ldd's lines for a program or library that show a problem: a library not
// found, or one found in a directory of the build or of the package.
std::vector<std::string> BadLibraries(const fs::path& file, const std::vector<fs::path>& foreign) {
    CommandResult ldd = RunWithErrors({"ldd", file.string()}, 30s);
    std::vector<std::string> bad;
    if (ldd.exit_code != 0) bad.push_back("ldd failed: " + ldd.out);
    for (const std::string& line : Lines(ldd.out)) {
        bool wrong = line.find("not found") != std::string::npos;
        for (const fs::path& dir : foreign) wrong = wrong || line.find(dir.string()) != std::string::npos;
        if (wrong) bad.push_back(line);
    }
    return bad;
}

// The run paths readelf shows in a file's dynamic section.
std::vector<std::string> RunPaths(const fs::path& file) {
    std::vector<std::string> paths;
    for (const std::string& line : Lines(RunCommand({"readelf", "-d", file.string()}, 30s).out)) {
        const std::size_t open = line.find("path: [");
        if (open != std::string::npos) paths.push_back(line.substr(open + 7, line.rfind(']') - open - 7));
    }
    return paths;
}

// The window's icon as X holds it (_NET_WM_ICON: width, height, then one
// ARGB value a pixel, rows top to bottom); empty when it has none.
std::vector<unsigned long> WindowIcon(unsigned long window) {
    CommandResult prop = RunCommand(
        {"xprop", "-id", std::to_string(window), "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"}, 10s);
    std::vector<unsigned long> values;
    const std::size_t eq = prop.out.find('=');
    if (prop.exit_code != 0 || eq == std::string::npos) return values;
    std::string numbers = prop.out.substr(eq + 1);
    for (char& c : numbers)
        if (c == ',') c = ' ';
    std::istringstream in(numbers);
    for (unsigned long value; in >> value;) values.push_back(value);
    return values;
}

// The text tesseract reads in a part of a screenshot, enlarged three times.
std::string Read(const fs::path& png, Rect rect) {
    const fs::path crop = png.parent_path() / "crop.png";
    RunCommand({"convert", png.string(), "-crop",
                std::to_string(rect.x1 - rect.x0) + "x" + std::to_string(rect.y1 - rect.y0) + "+" +
                    std::to_string(rect.x0) + "+" + std::to_string(rect.y0),
                "+repage", "-resize", "300%", crop.string()});
    std::string text = RunCommand({"tesseract", crop.string(), "stdout", "--psm", "7", "-l", "eng"}, 30s).out;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\f')) text.pop_back();
    return text;
}

}  // namespace

void PackageAndPlayTheTemplate(const fs::path& build, const fs::path& kit, const fs::path& scratch) {
    CommandResult packaged = RunWithErrors({VOSTREL_E2E_CMAKE, "--build", build.string(), "--target", "package"}, 240s);
    ASSERT_EQ(packaged.exit_code, 0) << packaged.out;
    const fs::path archive = build / (Folder + ".tar.gz");
    ASSERT_TRUE(fs::exists(archive)) << packaged.out;
    EXPECT_EQ(ArchiveFiles(archive), ExpectedFiles(kit / "share" / "vostrel" / "assets"));

    // Unpacked into an empty folder elsewhere (with a space in its path, as
    // people name folders), with nothing left of the build or the kit.
    const fs::path games = scratch / "Games folder";
    fs::create_directories(games);
    CommandResult unpacked = RunWithErrors({"tar", "-xzf", archive.string(), "-C", games.string()}, 60s);
    ASSERT_EQ(unpacked.exit_code, 0) << unpacked.out;
    fs::rename(build, build.string() + "-gone");
    fs::rename(kit, kit.string() + "-gone");
    const fs::path folder = games / Folder;
    const fs::path program = folder / "MyGame";
    EXPECT_EQ(ReadFile(folder / "title.txt"), Title + "\n");
    EXPECT_EQ(ReadFile(folder / "icon.png"), ReadFile(fs::path(VOSTREL_E2E_TEMPLATE) / "icon.png"));

    // Every library found, and none in the build trees or the kit; the
    // module is found beside the program through its run path alone.
    const std::vector<fs::path> foreign{VOSTREL_E2E_BUILD_DIR, build, kit};
    EXPECT_EQ(BadLibraries(program, foreign), std::vector<std::string>{});
    EXPECT_EQ(BadLibraries(folder / "libgame.so", foreign), std::vector<std::string>{});
    EXPECT_EQ(RunPaths(program), std::vector<std::string>{"$ORIGIN"});
    EXPECT_EQ(RunPaths(folder / "libgame.so"), std::vector<std::string>{});

    // Started through a link in another working directory, which holds an
    // "assets" directory of its own that is not the game's.
    const fs::path elsewhere = scratch / "elsewhere";
    fs::create_directories(elsewhere / "assets");
    fs::create_symlink(program, elsewhere / "my-game");
    {
        HostRun run(Unpacked{elsewhere / "my-game", Title});
        ASSERT_TRUE(run.Start({}, elsewhere));
        std::optional<unsigned long> window = run.FindWindow(60s);
        ASSERT_TRUE(window) << run.Stderr();
        EXPECT_EQ(RunCommand({"xdotool", "getwindowname", std::to_string(*window)}).out, Title + "\n");

        // The icon is the package's, pixel for pixel where it is opaque.
        std::optional<Image> icon = LoadPng(folder / "icon.png");
        ASSERT_TRUE(icon);
        const std::vector<unsigned long> shown = WindowIcon(*window);
        ASSERT_EQ(shown.size(), 2u + static_cast<std::size_t>(icon->width) * icon->height) << "no icon of its size";
        EXPECT_EQ(shown[0], static_cast<unsigned long>(icon->width));
        EXPECT_EQ(shown[1], static_cast<unsigned long>(icon->height));
        // Sky, sun and hill.
        for (const auto& [x, y] : {std::pair{20, 8}, std::pair{40, 22}, std::pair{10, 56}}) {
            const unsigned char* p = &icon->rgb[(static_cast<std::size_t>(y) * icon->width + x) * 3];
            const unsigned long argb = 0xff000000ul | (p[0] << 16) | (p[1] << 8) | p[2];
            EXPECT_EQ(shown[2 + static_cast<std::size_t>(y) * icon->width + x], argb) << "pixel " << x << ", " << y;
        }

        // The template's picture: its scene below, its line of text above.
        const fs::path png = scratch / "shots" / "mygame.png";
        std::optional<Image> shot;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shot = Screenshot(*window, png);
                return shot && Region(*shot, {0, 400, shot->width, shot->height}).stddev > 15.0;
            },
            60s, 200ms))
            << run.Stderr();
        if (shot) {
            EXPECT_EQ(Read(png, {0, 34, 300, 80}), "My game");
        }

        // What the running game loaded comes from the packages the README
        // lists, from packages those bring along, or from those every
        // Debian system has.
        const std::set<std::string> listed = ReadmePackages(folder / "README.txt");
        EXPECT_EQ(Installed(listed), listed) << "the README names packages this machine does not have";
        std::set<std::string> everywhere = listed;
        everywhere.merge(EssentialPackages());
        const std::set<std::string> allowed = WithDependencies(everywhere);
        std::vector<std::string> system;
        for (const std::string& file : MappedFiles(run.Pid()))
            if (file.starts_with("/usr/") || file.starts_with("/lib")) system.push_back(file);
        EXPECT_GT(system.size(), 10u);
        for (const auto& [file, owner] : OwningPackages(system)) {
            // Caches and other files made on the machine belong to no package.
            if (owner.empty() && file.find(".so") == std::string::npos) continue;
            EXPECT_TRUE(allowed.count(owner)) << file << " comes from " << (owner.empty() ? "no package" : owner)
                                              << ", which the README's packages do not bring";
        }

        SendKey(*window, "Escape");
        EXPECT_EQ(run.WaitExit(30s), 0) << run.Stderr();
        EXPECT_EQ(run.Stderr().find("could not load"), std::string::npos) << run.Stderr();
    }

    // A part of the folder missing: the player is told which, in the box,
    // and the program ends with 1.
    struct Missing {
        const char* part;
        std::string message;
    };
    const Missing cases[] = {
        {"libgame.so", "game.dll not found: \"libgame.so\": cannot open shared object file: No such file or directory"},
        {"assets", "Could not enter the asset directory \"" + (fs::canonical(folder) / "assets").string() + "\""},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.part);
        fs::rename(folder / c.part, folder / (std::string(c.part) + ".away"));
        HostRun run(Unpacked{elsewhere / "my-game", Title});
        ASSERT_TRUE(run.Start({}, elsewhere));
        EXPECT_TRUE(run.FindMessageBox(60s)) << run.Stderr();
        EXPECT_NE(run.Stderr().find("womp womp: " + c.message + "\n"), std::string::npos) << run.Stderr();
        EXPECT_TRUE(run.DismissMessageBox());
        EXPECT_EQ(run.WaitExit(), 1) << run.Stderr();
        fs::rename(folder / (std::string(c.part) + ".away"), folder / c.part);
    }
}

}  // namespace e2e
