// What a player's Debian machine must have installed for a program: the
// packages that own the files it maps, and the packages a set of packages
// brings along (their dependencies, as installed here).
#pragma once

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// The files a running process has mapped (its libraries, those it opened
// itself, the fonts it reads), each once.
std::vector<std::string> MappedFiles(pid_t pid);

// The package that installed each file; "" for a file no package owns.
// dpkg records some files under /lib where merged-/usr systems map them
// from /usr/lib: either name finds the owner.
std::map<std::string, std::string> OwningPackages(const std::vector<std::string>& files);

// `packages` and everything they depend on, recursively, as installed here.
std::set<std::string> WithDependencies(const std::set<std::string>& packages);

// The packages installed here that every Debian system has (Essential: yes).
std::set<std::string> EssentialPackages();

// Which of `packages` are installed here.
std::set<std::string> Installed(const std::set<std::string>& packages);

}  // namespace e2e
