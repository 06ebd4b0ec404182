/*
 * Finds which Debian packages the files mapped by a process belong to, and works out sets of
 * packages to hold against them. MappedFiles gives paths in the form OwningPackages takes; the
 * other functions ask apt-cache or dpkg-query about dependencies, essential packages and what is
 * installed. Package names are cut to their bare form, without the architecture, so that results
 * from different commands can be compared. Only the commands' output is read, so whatever a
 * command does not print is simply absent from the result.
 */
#include "debian_packages.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "harness.h"

namespace e2e {

namespace {

// "libc6:amd64" names the package libc6.
std::string WithoutArchitecture(std::string package) {
    const std::size_t colon = package.find(':');
    if (colon != std::string::npos) package.erase(colon);
    return package;
}

// The other name of a file on a merged-/usr system: /usr/lib/x <-> /lib/x.
std::string OtherName(const std::string& file) {
    // The slash after each directory keeps /lib from matching /lib64/x. Dropping 4 characters
    // takes off "/usr"; a file outside these directories gets an empty name.
    for (const char* top : {"/lib", "/lib64", "/bin", "/sbin"}) {
        const std::string usr = std::string("/usr") + top + "/";
        if (file.starts_with(usr)) return file.substr(4);
        if (file.starts_with(std::string(top) + "/")) return "/usr" + file;
    }
    return "";
}

}  // namespace

std::vector<std::string> MappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    // A file is usually mapped in several pieces, one line each; the set keeps it once and sorts
    // the result. If the maps cannot be opened, the result is empty.
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        // address perms offset device inode path (which may hold spaces)
        std::istringstream fields(line);
        std::string address, perms, offset, device, inode, path;
        // Inode 0 marks memory with no file behind it, such as the heap and the stack.
        if (!(fields >> address >> perms >> offset >> device >> inode) || inode == "0") continue;
        std::getline(fields >> std::ws, path);
        if (path.starts_with("/")) files.insert(path);
    }
    return {files.begin(), files.end()};
}

std::map<std::string, std::string> OwningPackages(const std::vector<std::string>& files) {
    std::vector<std::string> argv{"dpkg-query", "--search"};
    for (const std::string& file : files) {
        argv.push_back(file);
        // dpkg knows a file by the path its package shipped, which may be /lib/x where the process
        // shows /usr/lib/x, so both are asked for.
        if (const std::string other = OtherName(file); !other.empty()) argv.push_back(other);
    }
    // "libfoo1:amd64: /usr/lib/x86_64-linux-gnu/libfoo.so.1", or several
    // packages before the colon for a shared path; files no package owns
    // are said on standard error.
    std::map<std::string, std::string> found;
    for (const std::string& line : Lines(RunCommand(argv, 60s).out)) {
        // Looks for the colon before the path, since the package name can hold one too:
        // "libfoo1:amd64: /usr/lib/..." splits at 13, and skipping two characters leaves the path
        // with its slash.
        const std::size_t split = line.find(": /");
        if (split == std::string::npos) continue;
        std::string packages = line.substr(0, split);
        packages = packages.substr(0, packages.find(','));
        found[line.substr(split + 2)] = WithoutArchitecture(packages);
    }
    std::map<std::string, std::string> owners;
    for (const std::string& file : files) {
        std::string owner = found.count(file) ? found[file] : "";
        if (owner.empty()) {
            const std::string other = OtherName(file);
            if (!other.empty() && found.count(other)) owner = found[other];
        }
        // Every file asked about gets an entry; an empty owner means that neither of its names was
        // found.
        owners[file] = owner;
    }
    return owners;
}

std::set<std::string> WithDependencies(const std::set<std::string>& packages) {
    std::vector<std::string> argv{"apt-cache",       "depends",         "--recurse",      "--installed",
                                  "--no-recommends", "--no-suggests",   "--no-conflicts", "--no-breaks",
                                  "--no-replaces",   "--no-enhances"};
    argv.insert(argv.end(), packages.begin(), packages.end());
    // Each package on a line of its own, its dependencies indented below;
    // virtual ones in angle brackets.
    std::set<std::string> all;
    // With --recurse each dependency also gets its own unindented line, so the indented ones can
    // be skipped. The packages passed in are part of the result.
    for (const std::string& line : Lines(RunCommand(argv, 120s).out))
        if (!line.empty() && line[0] != ' ' && line[0] != '<') all.insert(WithoutArchitecture(line));
    return all;
}

std::set<std::string> EssentialPackages() {
    std::set<std::string> essential;
    const char* format = "--showformat=${Package} ${Essential} ${db:Status-Status}\n";
    for (const std::string& line : Lines(RunCommand({"dpkg-query", "--show", format}, 30s).out)) {
        std::istringstream fields(line);
        std::string package, flag, status;
        // All three words must be there: if a field is blank, the next word moves up, the last
        // read fails and the line is dropped.
        if (fields >> package >> flag >> status && flag == "yes" && status == "installed")
            essential.insert(WithoutArchitecture(package));
    }
    return essential;
}

// Pass at least one package: given no names, dpkg-query --show lists all it knows.
std::set<std::string> Installed(const std::set<std::string>& packages) {
    std::vector<std::string> argv{"dpkg-query", "--show", "--showformat=${Package} ${db:Status-Status}\n"};
    argv.insert(argv.end(), packages.begin(), packages.end());
    std::set<std::string> installed;
    for (const std::string& line : Lines(RunCommand(argv, 30s).out)) {
        std::istringstream fields(line);
        std::string package, status;
        // dpkg also remembers packages that were removed but left their configuration; the status
        // keeps those out.
        if (fields >> package >> status && status == "installed") installed.insert(WithoutArchitecture(package));
    }
    return installed;
}

}  // namespace e2e
