// Whether the bytes of a module file make a shared library that can be loaded
// beside an earlier build of the same module. Linkers write their output
// progressively, so a file that looks finished may still lack its end.
#pragma once

#include <string>
#include <string_view>

namespace ModuleImage {

// Why `bytes` cannot be loaded as a new build, as a phrase for a message
// ("it is incomplete: ..."); empty when nothing is wrong. Checks the ELF
// header, that the program headers, the loaded segments and the section
// table all lie inside the file, and that no symbol the library exports is
// STB_GNU_UNIQUE: the loader binds every later copy of such a symbol to the
// first definition it met, so the new build would share it with an old one.
std::string Problem(std::string_view bytes);

// Whether `bytes` may be a build still being written: empty (a linker
// truncates its output first), without its ELF header yet (the GNU linker
// writes it last), or with a part past the end of the file.
bool Unfinished(std::string_view bytes);

}  // namespace ModuleImage
