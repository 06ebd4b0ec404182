#include "ModuleImage.h"

#include <elf.h>

#include <cstdint>
#include <cstring>

#include <fmt/format.h>

namespace ModuleImage {

namespace {

// A copy of the structure at `offset`, when it lies inside `bytes`. Copied
// because a file's bytes carry no alignment.
template <class T>
bool Read(std::string_view bytes, std::uint64_t offset, T& out) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, bytes.data() + offset, sizeof(T));
    return true;
}

// Whether `count` entries of `size` bytes from `offset` end inside the file;
// `end` receives where they end, at most UINT64_MAX. Tables have 16-bit
// counts and sizes, a segment is one entry, so the product cannot overflow.
bool Inside(std::string_view bytes, std::uint64_t offset, std::uint64_t count, std::uint64_t size,
            std::uint64_t& end) {
    const std::uint64_t length = count * size;
    end = offset > UINT64_MAX - length ? UINT64_MAX : offset + length;
    return offset <= bytes.size() && length <= bytes.size() - offset;
}

// `what` names the part and its verb: "its section table ends".
std::string Incomplete(const char* what, std::uint64_t end, std::size_t size) {
    return fmt::format("it is incomplete: {} at byte {}, past the end of the file ({} bytes)", what, end, size);
}

// The first exported STB_GNU_UNIQUE symbol's name; empty when there is none.
std::string UniqueSymbol(std::string_view bytes, const Elf64_Ehdr& header) {
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr symbols{};
        if (!Read(bytes, header.e_shoff + std::uint64_t(i) * header.e_shentsize, symbols)) return "";
        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize < sizeof(Elf64_Sym)) continue;
        Elf64_Shdr names{};
        if (symbols.sh_link >= header.e_shnum ||
            !Read(bytes, header.e_shoff + std::uint64_t(symbols.sh_link) * header.e_shentsize, names))
            return "";
        for (std::uint64_t at = 0; at + symbols.sh_entsize <= symbols.sh_size; at += symbols.sh_entsize) {
            Elf64_Sym symbol{};
            if (!Read(bytes, symbols.sh_offset + at, symbol)) return "";
            if (ELF64_ST_BIND(symbol.st_info) != STB_GNU_UNIQUE || symbol.st_shndx == SHN_UNDEF) continue;
            const std::uint64_t start = names.sh_offset + symbol.st_name;
            if (symbol.st_name >= names.sh_size || start >= bytes.size()) return "?";
            std::string_view rest = bytes.substr(start, names.sh_size - symbol.st_name);
            return std::string(rest.substr(0, rest.find('\0')));
        }
    }
    return "";
}

// Why the bytes cannot be loaded, and whether a linker may still be writing them.
struct Verdict {
    std::string problem;
    bool unfinished = false;
};

Verdict Examine(std::string_view bytes) {
    if (bytes.empty()) return {"the file is empty", true};
    Elf64_Ehdr header{};
    if (!Read(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return {"it is not a shared library (no ELF header)", true};
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        return {"it is not a 64-bit little-endian ELF file"};
    if (header.e_type != ET_DYN) return {"it is an ELF file but not a shared library"};

    std::uint64_t end = 0;
    if (header.e_phentsize < sizeof(Elf64_Phdr) ||
        !Inside(bytes, header.e_phoff, header.e_phnum, header.e_phentsize, end))
        return {Incomplete("its program headers end", end, bytes.size()), true};
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        Read(bytes, header.e_phoff + std::uint64_t(i) * header.e_phentsize, segment);
        if (segment.p_type != PT_LOAD) continue;
        if (!Inside(bytes, segment.p_offset, 1, segment.p_filesz, end))
            return {Incomplete("a loaded segment ends", end, bytes.size()), true};
    }
    // The section table is what a linker writes last but the header.
    if (header.e_shnum > 0 && (header.e_shentsize < sizeof(Elf64_Shdr) ||
                               !Inside(bytes, header.e_shoff, header.e_shnum, header.e_shentsize, end)))
        return {Incomplete("its section table ends", end, bytes.size()), true};

    const std::string unique = UniqueSymbol(bytes, header);
    if (!unique.empty())
        return {fmt::format(
            "it exports the STB_GNU_UNIQUE symbol \"{}\", which the loader would bind to the first build's copy "
            "(compile with -fno-gnu-unique, or hide the symbol)",
            unique)};
    return {};
}

}  // namespace

std::string Problem(std::string_view bytes) { return Examine(bytes).problem; }

bool Unfinished(std::string_view bytes) { return Examine(bytes).unfinished; }

}  // namespace ModuleImage
