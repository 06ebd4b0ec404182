// What vostrel-dev says of an exception out of a module: its type, its text,
// and the module's frames it was thrown from, with file and line, read from
// the module's debug information; the throw hook linked in as in vostrel-dev.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorReport.h"
#include "Windows.h"

namespace {

// The line of the source holding "site: <name>".
std::string Site(const std::string& name) {
    std::ifstream source(VOSTREL_THROW_SITES_SOURCE);
    const std::string mark = "// site: " + name;
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        if (!line.ends_with(mark)) continue;
        std::string site = VOSTREL_THROW_SITES_SOURCE;
        site += ':';
        site += std::to_string(number);
        return site;
    }
    ADD_FAILURE() << "no site " << name;
    return "?";
}

void HostThrows() { throw std::invalid_argument("Light.SetEnergy: argument 2 must be a float, got a double"); }

// Calls the export `name` of `module` and describes what escaped it.
std::string Report(Windows::HMODULE module, const char* name) {
    void* entry = Windows::GetProcAddress(module, name);
    EXPECT_NE(entry, nullptr) << name;
    if (entry == nullptr) return "";
    try {
        if (std::string(name) == "CallHost")
            reinterpret_cast<void (*)(void (*)())>(entry)(HostThrows);
        else
            reinterpret_cast<void (*)()>(entry)();
    } catch (...) {
        return Dev::DescribeCurrentException(module);
    }
    ADD_FAILURE() << name << " threw nothing";
    return "";
}

struct ReportCase {
    const char* name;     // the export
    const char* first;    // the first line
    std::vector<std::pair<const char*, const char*>> frames;  // "at <function> (<site>)", in order
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

class ErrorReport : public ::testing::TestWithParam<ReportCase> {
protected:
    static void SetUpTestSuite() {
        withLines = Windows::LoadLibraryA(VOSTREL_THROW_SITES);
        withoutLines = Windows::LoadLibraryA(VOSTREL_THROW_SITES_NO_DEBUG);
    }
    static inline Windows::HMODULE withLines = nullptr;
    static inline Windows::HMODULE withoutLines = nullptr;
};

TEST_P(ErrorReport, NamesTheTypeAndTheModulesFramesWithFileAndLine) {
    const ReportCase& c = GetParam();
    ASSERT_NE(withLines, nullptr) << Windows::GetLastErrorMessage();
    std::string expected = c.first;
    for (const auto& [function, site] : c.frames) expected += std::string("\n  at ") + function + " (" + Site(site) + ")";
    EXPECT_EQ(Report(withLines, c.name), expected);
}

// Without debug information the functions the symbol table names, and a word
// on why there is no line.
TEST_P(ErrorReport, WithoutDebugInformationSaysSo) {
    const ReportCase& c = GetParam();
    ASSERT_NE(withoutLines, nullptr) << Windows::GetLastErrorMessage();
    const std::string report = Report(withoutLines, c.name);
    EXPECT_TRUE(report.starts_with(std::string(c.first) + "\n  at ")) << report;
    EXPECT_TRUE(report.ends_with("\n  (no file and line: the module was built without debug information)")) << report;
    EXPECT_EQ(report.find(".cpp:"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Throws, ErrorReport,
    ::testing::Values(
        ReportCase{"ThrowNested",
                   "std::runtime_error: boom",
                   {{"(anonymous namespace)::Explode", "explode"}, {"ThrowNested", "nested call"}}},
        ReportCase{"ThrowInlined",
                   "std::out_of_range: negative",
                   {{"(anonymous namespace)::Check", "check"}, {"ThrowInlined", "inlined call"}}},
        ReportCase{"ThrowInt", "int, not a std::exception", {{"ThrowInt", "int"}}},
        ReportCase{"CallHost",
                   "std::invalid_argument: Light.SetEnergy: argument 2 must be a float, got a double",
                   {{"CallHost", "host call"}}},
        ReportCase{"RethrowAfterAnother", "std::logic_error: first", {{"RethrowAfterAnother", "first"}}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The standard library's own throw, inlined into the module from its
// headers: the module's line that called it is among the frames.
TEST(ErrorReportStandardLibrary, AThrowInsideTheStandardLibraryReachesTheModulesLine) {
    Windows::HMODULE module = Windows::LoadLibraryA(VOSTREL_THROW_SITES);
    ASSERT_NE(module, nullptr);
    const std::string report = Report(module, "ParseNothing");
    EXPECT_TRUE(report.starts_with("std::invalid_argument: stoi\n  at ")) << report;
    EXPECT_NE(report.find("\n  at ParseNothing (" + Site("stoi") + ")"), std::string::npos) << report;
}

// Frames past the tenth are counted, not listed.
TEST(ErrorReportFrames, ListsTenFramesAndCountsTheRest) {
    std::vector<SourceFrames::Frame> frames;
    for (int i = 1; i <= 12; ++i) frames.push_back({'f' + std::to_string(i), "game.cpp", i});
    const std::string lines = Dev::FrameLines(frames);
    EXPECT_TRUE(lines.starts_with("\n  at f1 (game.cpp:1)\n  at f2 (game.cpp:2)")) << lines;
    EXPECT_TRUE(lines.ends_with("\n  at f10 (game.cpp:10)\n  ... and 2 more")) << lines;
    EXPECT_EQ(Dev::FrameLines({}), "");
}

}  // namespace
