#include "SourceFrames.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <dwarf.h>
#include <elfutils/libdwfl.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace SourceFrames {

namespace {

std::string Demangled(const char* name) {
    if (name == nullptr) return {};
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

const char* StringOf(Dwarf_Die* die, int name) {
    Dwarf_Attribute attribute;
    return dwarf_formstring(dwarf_attr_integrate(die, name, &attribute));
}

// The DIE holding a function's name: through the abstract origin of an
// inlined or out-of-line instance, and the declaration of a definition made
// outside its class.
Dwarf_Die NamedDie(Dwarf_Die* die) {
    Dwarf_Die current = *die;
    for (int hop = 0; hop < 4 && !dwarf_hasattr(&current, DW_AT_name); ++hop) {
        Dwarf_Attribute attribute;
        Dwarf_Die next;
        if (dwarf_formref_die(dwarf_attr(&current, DW_AT_abstract_origin, &attribute), &next) == nullptr &&
            dwarf_formref_die(dwarf_attr(&current, DW_AT_specification, &attribute), &next) == nullptr)
            break;
        current = next;
    }
    return current;
}

// A function's full name: its linkage name demangled, else its plain name
// behind the namespaces and classes around it (GCC gives functions of an
// anonymous namespace, and extern "C" ones, no linkage name).
std::string FunctionName(Dwarf_Die* die) {
    if (const char* linkage = StringOf(die, DW_AT_linkage_name)) return Demangled(linkage);
    Dwarf_Die named = NamedDie(die);
    const char* name = dwarf_diename(&named);
    if (name == nullptr) return "";
    std::string qualified = name;
    Dwarf_Die* outer = nullptr;
    const int depth = dwarf_getscopes_die(&named, &outer);
    for (int i = 1; i < depth; ++i) {
        const int tag = dwarf_tag(&outer[i]);
        if (tag != DW_TAG_namespace && tag != DW_TAG_class_type && tag != DW_TAG_structure_type &&
            tag != DW_TAG_union_type)
            continue;
        const char* scope = dwarf_diename(&outer[i]);
        qualified = std::string(scope != nullptr ? scope : "(anonymous namespace)") + "::" + qualified;
    }
    std::free(outer);
    return qualified;
}

// A file name of the line table made absolute: a compiler run from a build
// directory (or through ccache) may record it relative to that directory.
std::string SourcePath(Dwarf_Die* compileUnit, const char* name) {
    std::filesystem::path path(name);
    if (path.is_relative()) {
        if (const char* directory = StringOf(compileUnit, DW_AT_comp_dir)) path = std::filesystem::path(directory) / path;
    }
    return path.lexically_normal().string();
}

// Where an inlined call was made from: its file and line in the caller.
bool CallSite(Dwarf_Die* compileUnit, Dwarf_Die* inlined, Frame& frame) {
    Dwarf_Attribute attribute;
    Dwarf_Word fileIndex = 0;
    Dwarf_Word lineNumber = 0;
    if (dwarf_formudata(dwarf_attr(inlined, DW_AT_call_file, &attribute), &fileIndex) != 0) return false;
    if (dwarf_formudata(dwarf_attr(inlined, DW_AT_call_line, &attribute), &lineNumber) != 0) return false;
    Dwarf_Files* files = nullptr;
    std::size_t count = 0;
    if (dwarf_getsrcfiles(compileUnit, &files, &count) != 0 || fileIndex >= count) return false;
    const char* name = dwarf_filesrc(files, fileIndex, nullptr, nullptr);
    if (name == nullptr) return false;
    frame.file = SourcePath(compileUnit, name);
    frame.line = static_cast<int>(lineNumber);
    return true;
}

bool IsFunction(Dwarf_Die* die) {
    const int tag = dwarf_tag(die);
    return tag == DW_TAG_inlined_subroutine || tag == DW_TAG_subprogram;
}

// The frames of one code address: the inlined calls it lies in, innermost
// first, then the function they were inlined into.
void AddFramesAt(Dwfl_Module* module, Dwarf_Addr pc, std::vector<Frame>& frames) {
    Dwarf_Addr bias = 0;
    Dwarf_Die* compileUnit = dwfl_module_addrdie(module, pc, &bias);
    Frame frame;
    if (Dwfl_Line* line = dwfl_module_getsrc(module, pc)) {
        if (const char* file = dwfl_lineinfo(line, nullptr, &frame.line, nullptr, nullptr, nullptr))
            frame.file = compileUnit != nullptr ? SourcePath(compileUnit, file) : file;
    }
    // The innermost function the address lies in. Past an inlined call the
    // scopes go on in its abstract definition, so the concrete callers come
    // from the scopes around that function's own entry.
    Dwarf_Die* scopes = nullptr;
    const int depth = compileUnit != nullptr ? dwarf_getscopes(compileUnit, pc - bias, &scopes) : -1;
    int innermost = 0;
    while (innermost < depth && !IsFunction(&scopes[innermost])) ++innermost;
    Dwarf_Die* chain = nullptr;
    const int length = innermost < depth ? dwarf_getscopes_die(&scopes[innermost], &chain) : -1;
    bool named = false;
    for (int i = 0; i < length; ++i) {
        if (!IsFunction(&chain[i])) continue;
        frame.function = FunctionName(&chain[i]);
        frames.push_back(frame);
        named = true;
        if (dwarf_tag(&chain[i]) == DW_TAG_subprogram) break;
        frame = Frame{};
        CallSite(compileUnit, &chain[i], frame);
    }
    std::free(chain);
    std::free(scopes);
    if (!named) {
        // No debug information here: the symbol table's name, if any.
        frame.function = Demangled(dwfl_module_addrname(module, pc));
        frames.push_back(frame);
    }
}

}  // namespace

std::vector<Frame> InModule(Windows::HMODULE handle, const std::vector<void*>& stack) {
    link_map* map = nullptr;
    if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};

    static const Dwfl_Callbacks callbacks = {
        .find_elf = nullptr,
        .find_debuginfo = dwfl_standard_find_debuginfo,
        .section_address = dwfl_offline_section_address,
        .debuginfo_path = nullptr,
    };
    std::unique_ptr<Dwfl, decltype(&dwfl_end)> session(dwfl_begin(&callbacks), &dwfl_end);
    if (!session) return {};
    dwfl_report_begin(session.get());
    Dwfl_Module* module = dwfl_report_elf(session.get(), "module", map->l_name, -1, map->l_addr, true);
    dwfl_report_end(session.get(), nullptr, nullptr);

    std::vector<Frame> frames;
    for (void* address : stack) {
        Dl_info info;
        link_map* owner = nullptr;
        if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0 || owner != map)
            continue;
        if (module == nullptr) {
            frames.push_back({Demangled(info.dli_sname), {}, 0});
            continue;
        }
        // A return address: the call lies just before it.
        AddFramesAt(module, reinterpret_cast<Dwarf_Addr>(address) - 1, frames);
    }
    return frames;
}

}  // namespace SourceFrames
