// Which module files a reload may load: whole shared libraries only, with no
// symbol the loader would tie to an earlier build. The files are real builds
// (the sample, fixtures), cut or altered the way a linker still writing them,
// or something else in their place, leaves them.
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ModuleImage.h"

namespace {

// The file is read in binary so that offsets in the string are offsets in the file. A path that
// cannot be opened gives an empty string and no error, so the caller has to check the size.
std::string Bytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copied with memcpy because a string's bytes carry no alignment promise for the struct. `bytes`
// must hold at least `sizeof header` bytes, as nothing here checks it; the cases pass the finished
// build, not the cut one.
Elf64_Ehdr Header(const std::string& bytes) {
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

// A `size` past the end gives the whole string back, so a cut shortens the file only when the
// build is larger than it.
std::string CutTo(const std::string& bytes, std::size_t size) { return bytes.substr(0, size); }

// The first loaded segment that does not fit in `size` bytes: where it ends.
std::uint64_t FirstSegmentEndBeyond(const std::string& bytes, std::size_t size) {
    const Elf64_Ehdr header = Header(bytes);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        // Entries are stepped by the header's own `e_phentsize`, starting at `e_phoff`, so the
        // walk follows the table as the file lays it out.
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * header.e_phentsize, sizeof segment);
        // The size in the file counts here, not the size in memory: zero-filled data takes up
        // memory but no bytes of the file.
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > size)
            return segment.p_offset + segment.p_filesz;
    }
    // Zero means that every loaded segment fits, in which case the expected text would name byte
    // 0.
    return 0;
}

// `part` brings its own verb: "a loaded segment ends" with 5000 and 4096 gives "it is incomplete:
// a loaded segment ends at byte 5000, past the end of the file (4096 bytes)".
std::string Incomplete(const std::string& part, std::uint64_t end, std::size_t size) {
    return "it is incomplete: " + part + " at byte " + std::to_string(end) + ", past the end of the file (" +
           std::to_string(size) + " bytes)";
}

// Both functions are given the finished build. The expected offsets have to come from there, since
// a cut or altered copy may no longer hold the values they are worked out from.
struct ImageCase {
    const char* name;
    const char* file;
    // The file as it is found, from the finished build.
    std::function<std::string(const std::string&)> found;
    // What is wrong with it, from the finished build; "" for nothing.
    std::function<std::string(const std::string&)> problem;
};

// GoogleTest calls this to print a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

auto Same = [](const std::string& bytes) { return bytes; };
auto Fine = [](const std::string&) { return std::string(); };
// The lambda keeps the pointer, not a copy of the text, so pass only strings that outlive the
// tests, such as literals.
auto Says(const char* text) {
    return [text](const std::string&) { return std::string(text); };
}
// Builds a `found` function that changes header fields in a copy. The length and all bytes after
// the header stay as built, so the changed field is the only thing wrong.
auto WithHeader(std::function<void(Elf64_Ehdr&)> change) {
    return [change](const std::string& bytes) {
        Elf64_Ehdr header = Header(bytes);
        change(header);
        std::string altered = bytes;
        std::memcpy(altered.data(), &header, sizeof header);
        return altered;
    };
}

constexpr const char* NoElf = "it is not a shared library (no ELF header)";

class ModuleImageProblem : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ModuleImageProblem, NamesWhatKeepsTheFileFromLoading) {
    const ImageCase& c = GetParam();
    const std::string built = Bytes(c.file);
    // Guards the steps below: an unreadable file stops here before `Header` reads from it, and a
    // cut at 4096 bytes is sure to remove something.
    ASSERT_GT(built.size(), 4096u) << c.file;
    EXPECT_EQ(ModuleImage::Problem(c.found(built)), c.problem(built));
}

// Each case name becomes part of a test name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Files, ModuleImageProblem,
    ::testing::Values(
        ImageCase{"TheSample", VOSTREL_TEST_GAME, Same, Fine},
        ImageCase{"AFixtureWithReload", VOSTREL_TEST_RELOAD_B, Same, Fine},
        // Binding symbols is the loader's business, not the file's.
        ImageCase{"AnUnresolvedSymbol", VOSTREL_TEST_UNRESOLVED, Same, Fine},
        ImageCase{"Empty", VOSTREL_TEST_RELOAD_B, [](const std::string&) { return std::string(); },
                  Says("the file is empty")},
        ImageCase{"CutInTheHeader", VOSTREL_TEST_RELOAD_B, [](const std::string& b) { return CutTo(b, 20); },
                  Says(NoElf)},
        // The GNU linker writes the ELF header last.
        ImageCase{"HeaderNotWrittenYet", VOSTREL_TEST_RELOAD_B,
                  [](const std::string& b) { return std::string(64, '\0') + b.substr(64); }, Says(NoElf)},
        ImageCase{"Text", VOSTREL_TEST_RELOAD_B, [](const std::string&) { return std::string("INPUT(libx.so)\n"); },
                  Says(NoElf)},
        ImageCase{"HeaderOnly", VOSTREL_TEST_RELOAD_B, [](const std::string& b) { return CutTo(b, 64); },
                  [](const std::string& b) {
                      // The 64 bytes kept are exactly one ELF header, so the header is readable
                      // but the table it points to is gone. With `e_phoff` 64 and 9 entries of 56
                      // bytes, the table would end at byte 568.
                      const Elf64_Ehdr h = Header(b);
                      return Incomplete("its program headers end", h.e_phoff + h.e_phnum * h.e_phentsize, 64);
                  }},
        ImageCase{"CutInTheCode", VOSTREL_TEST_RELOAD_B, [](const std::string& b) { return CutTo(b, 4096); },
                  [](const std::string& b) {
                      // Several segments may cross the cut; the one expected is the first in table
                      // order, so `Problem` has to report in that order too.
                      return Incomplete("a loaded segment ends", FirstSegmentEndBeyond(b, 4096), 4096);
                  }},
        ImageCase{"OneByteShort", VOSTREL_TEST_RELOAD_B,
                  [](const std::string& b) { return CutTo(b, b.size() - 1); },
                  [](const std::string& b) {
                      // This counts on the section table being the last thing in the build: losing
                      // one byte then cuts only its final entry, while the segments are still
                      // whole.
                      const Elf64_Ehdr h = Header(b);
                      return Incomplete("its section table ends", h.e_shoff + h.e_shnum * h.e_shentsize,
                                        b.size() - 1);
                  }},
        ImageCase{"SectionTableFarBeyond", VOSTREL_TEST_RELOAD_B,
                  WithHeader([](Elf64_Ehdr& h) { h.e_shoff = UINT64_MAX - 8; }),
                  [](const std::string& b) {
                      // The true end does not fit in 64 bits, so the largest value is expected in
                      // its place. With 30 entries of 64 bytes a plain sum would wrap round to
                      // 1911, which looks like an end inside the file.
                      return Incomplete("its section table ends", UINT64_MAX, b.size());
                  }},
        ImageCase{"ThirtyTwoBit", VOSTREL_TEST_RELOAD_B,
                  WithHeader([](Elf64_Ehdr& h) { h.e_ident[EI_CLASS] = ELFCLASS32; }),
                  Says("it is not a 64-bit little-endian ELF file")},
        ImageCase{"AnExecutable", VOSTREL_TEST_RELOAD_B, WithHeader([](Elf64_Ehdr& h) { h.e_type = ET_EXEC; }),
                  Says("it is an ELF file but not a shared library")},
        ImageCase{"AUniqueSymbol", VOSTREL_TEST_GNU_UNIQUE, Same,
                  Says("it exports the STB_GNU_UNIQUE symbol \"_ZZ9TickCountvE5count\", which the loader would "
                       "bind to the first build's copy (compile with -fno-gnu-unique, or hide the symbol)")}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

}  // namespace
