// The module guide's entry tables against the bridge table (EntryTable.h):
// for every entry its number (registration position), name, kind, the C++
// kind of each argument position and the kind of its result. Both sides are
// brought to one line per entry, such as
//   63 "IsKeyPressed" op (int) -> bool
// and a disagreement is reported as the lines that differ.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "entries/EntryTable.h"

namespace {

// A file that cannot be opened gives an empty string and no exception: inserting the closed buffer
// adds nothing to the stream. EntryTablesAgreeWithTheBridgeTable checks for that empty text before
// parsing.
std::string ReadGuide() {
    std::ifstream file(VOSTREL_MODULE_GUIDE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Only spaces are stripped; a tab or a carriage return stays. Text of nothing but spaces gives "",
// and past that check the second search must succeed. For "  id " begin is 2 and the last
// character kept is at 3, so the length is 3 - 2 + 1 = 2.
std::string Trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return "";
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

// The result has at least one part: text without the separator comes back whole, trimmed, and text
// ending in a separator gets an empty last part. The separator must not be empty, or the loop
// would match at 0 and never advance.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // The view shrinks from the front with each match, so every search starts at the text not yet
    // taken. For "31 / 32" with " / " the loop takes "31", and the line after it adds "32".
    for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
        parts.push_back(Trim(text.substr(0, at)));
        text.remove_prefix(at + separator.size());
    }
    parts.push_back(Trim(text));
    return parts;
}

// The cells of a table row "| a | b |".
std::vector<std::string> Cells(std::string_view row) {
    // Callers pass only rows that start with a bar, so there is a character to drop here.
    row.remove_prefix(1);
    // With the closing bar left on, Split would add an empty last cell, and the checks that count
    // cells would be off by one.
    if (row.ends_with('|')) row.remove_suffix(1);
    return Split(row, "|");
}

// Argument positions of an "Arguments" cell: split at the commas outside
// parentheses.
std::vector<std::string> Positions(std::string_view cell) {
    std::vector<std::string> positions;
    // A dash alone means no arguments. An empty cell is not the same: it gives one empty position,
    // which GuideArgument reports as "unreadable[]".
    if (cell == "—") return positions;
    // Depth counts open parentheses, so a remark such as "floats3 (x, y, z), `float`" stays two
    // positions, not four.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '(') ++depth;
        if (cell[i] == ')') --depth;
        if (cell[i] == ',' && depth == 0) {
            positions.push_back(Trim(cell.substr(start, i - start)));
            start = i + 1;
        }
    }
    // No comma follows the last position, so it is added after the loop; a cell without commas is
    // this one position alone.
    positions.push_back(Trim(cell.substr(start)));
    return positions;
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> heads) {
    for (std::string_view head : heads)
        if (text.starts_with(head)) return true;
    return false;
}

// The C++ kind the guide gives an argument position, from its first words.
std::string GuideArgument(std::string_view text) {
    // The words are matched as prefixes, so the description after them is free text: "`int` new
    // parent id" and "id" both become "int". The backticks are part of the match, which keeps
    // `int` apart from the plain word "ints".
    if (StartsWithAny(text, {"id", "`int`"})) return "int";
    if (text.starts_with("handle")) return "handle";
    if (text.starts_with("floats3")) return "floats3";
    if (text.starts_with("floats2")) return "floats2";
    if (text.starts_with("floats4")) return "floats4";
    if (text.starts_with("ints")) return "ints";
    if (text.starts_with("`float`")) return "float";
    if (text.starts_with("`bool`")) return "bool";
    if (StartsWithAny(text, {"`std::string`", "type word"})) return "string";
    // Wording that no rule knows becomes a kind the bridge table cannot produce, so the entry
    // shows in the diff together with the text that was not understood.
    return fmt::format("unreadable[{}]", text);
}

// The counterpart of GuideArgument for the result column, with its own words: a dash is "none",
// and a pointer to std::any is a "handle". Trailing words are ignored here too, so "`float`
// seconds" is "float". The strings returned must match those of TableResult exactly, since lines
// are compared as text.
std::string GuideResult(std::string_view text) {
    if (text.starts_with("—")) return "none";
    if (text.starts_with("`int`")) return "int";
    if (text.starts_with("`bool`")) return "bool";
    if (text.starts_with("`float`")) return "float";
    if (text.starts_with("`std::string`")) return "string";
    if (text.starts_with("ints")) return "ints";
    if (text.starts_with("hit")) return "hit";
    if (text.starts_with("floats3")) return "floats3";
    if (text.starts_with("floats2")) return "floats2";
    if (text.starts_with("16 floats")) return "floats16";
    if (text.starts_with("`std::any*`")) return "handle";
    if (text.starts_with("`std::unordered_map<std::string, int>`")) return "children";
    return fmt::format("unreadable[{}]", text);
}

// Several letters of the table share one C++ kind, and the guide is held only to that kind: 'i',
// 'k' and 'c' all compare as "int". A letter without a case reads as "string", so a new letter for
// anything else needs a case here.
std::string TableArgument(char kind) {
    switch (kind) {
        case 'i': case 'k': case 'c': return "int";
        case 'h': return "handle";
        case 'v': return "floats3";
        case 'w': return "floats2";
        case 'r': return "floats4";
        case 'I': return "ints";
        case 'f': return "float";
        case 'b': return "bool";
        default: return "string";  // t x n V B m p u N a
    }
}

// Letters mean their own thing here: a result uses '2', '3' and 'G' where arguments use 'w' and
// 'v'. The case 0 is the null character, not the digit, and stands for an entry without a result.
// As with arguments, a letter without a case reads as "string".
std::string TableResult(char kind) {
    switch (kind) {
        case 0: return "none";
        case 'i': return "int";
        case 'b': return "bool";
        case 'f': return "float";
        case '2': return "floats2";
        case '3': return "floats3";
        case 'G': return "floats16";
        case 'h': return "handle";
        case 'C': return "children";
        case 'I': return "ints";
        case 'R': return "hit";
        default: return "string";  // s T M
    }
}

// Both sides are built here, so spacing and punctuation cannot differ between them. The name is
// expected with its quotes already on: guide cells carry them, and TableLines adds them. No
// arguments print as "()".
std::string Line(std::string_view number, std::string_view name, std::string_view kind,
                 const std::vector<std::string>& arguments, std::string_view result) {
    return fmt::format("{} {} {} ({}) -> {}", number, name, kind, fmt::join(arguments, ", "), result);
}

// One line per entry of the guide's "## The bridge entries" section, keyed
// by the number it gives; a number given twice keeps both lines.
std::multimap<int, std::string> GuideLines(std::string_view guide) {
    std::multimap<int, std::string> lines;
    std::size_t begin = guide.find("\n## The bridge entries\n");
    // Without the heading there are no lines at all, and the caller's count check fails instead of
    // the test passing on nothing.
    if (begin == std::string_view::npos) return lines;
    std::string_view section = guide.substr(begin + 1);
    // The section runs to the next heading of the same level, or to the end of the guide if there
    // is none. A "###" heading inside it does not end it, because the pattern wants a space after
    // the second mark.
    section = section.substr(0, section.find("\n## "));

    bool implicit_id = false;  // a table whose column "Argument 1" follows the id
    std::istringstream rows{std::string(section)};
    for (std::string row; std::getline(rows, row);) {
        if (!row.starts_with("| ")) continue;
        // The fifth column on, the client API's wrapper, is not the entry's.
        std::vector<std::string> cells = Cells(row);
        // Shorter rows belong to some other table, and a row of dashes only separates the header
        // from the body. The size is tested first because the code below reads cells up to index
        // 4.
        if (cells.size() < 5 || cells[0].starts_with("---")) continue;
        // A header row sets the reading for the rows after it, until the next header that starts
        // with "No.". Tables with an "Argument 1" column leave out the instance id that comes
        // before that argument.
        if (cells[0] == "No.") {
            implicit_id = cells[3] == "Argument 1";
            continue;
        }
        // "31 / 32" rows describe a pair, each cell split the same way.
        std::vector<std::string> numbers = Split(cells[0], " / ");
        // After the loop below, columns holds name, kind, arguments and result at 0 to 3, each
        // with one string per entry number.
        std::vector<std::vector<std::string>> columns;
        for (std::size_t c = 1; c < 5; ++c) {
            // Only pair rows are split, so a " / " inside a single entry's cell stays part of its
            // text. For "37 / 38" the arguments cell "— / `float`" becomes "—" for 37 and
            // "`float`" for 38.
            columns.push_back(numbers.size() > 1 ? Split(cells[c], " / ") : std::vector{cells[c]});
            // Padding gives each number a string in each column, so the indexing below stays in
            // range. In the argument and result columns "missing" turns into "unreadable[missing]"
            // and shows in the diff.
            columns.back().resize(numbers.size(), "missing");
        }
        // Entry 38 of the pair "37 / 38" shows the implicit id at work: "int" goes in first, then
        // "`float`" from the cell, giving (int, float). Its partner 37 has a dash and ends as
        // (int).
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            std::vector<std::string> arguments;
            if (implicit_id) arguments.push_back("int");
            if (implicit_id && columns[2][i] != "—")
                arguments.push_back(GuideArgument(columns[2][i]));
            if (!implicit_id)
                for (const std::string& position : Positions(columns[2][i]))
                    arguments.push_back(GuideArgument(position));
            // The key is the parsed number, while the line keeps the number as written. Text that
            // is not a number parses to 0, a number the table side never uses, so such a row is
            // reported as well.
            lines.emplace(std::atoi(numbers[i].c_str()), Line(numbers[i], columns[0][i], columns[1][i],
                                                              arguments, GuideResult(columns[3][i])));
        }
    }
    return lines;
}

// The table stores no numbers: an entry's number is its index plus one, so the row at index 62 is
// entry 63. Moving a row in EntryTable.h therefore renumbers the entries it passes.
std::map<int, std::string> TableLines() {
    std::map<int, std::string> lines;
    for (std::size_t i = 0; i < BridgeTable::Count; ++i) {
        const BridgeTable::Row& row = BridgeTable::Rows[i];
        std::vector<std::string> arguments;
        // A '?' in the argument string takes no position of its own and is skipped; each other
        // letter is one argument.
        for (char kind : std::string_view(row.args))
            if (kind != '?') arguments.push_back(TableArgument(kind));
        std::string number = std::to_string(i + 1);
        lines[static_cast<int>(i) + 1] = Line(number, fmt::format("\"{}\"", row.name), row.op ? "op" : "func",
                                              arguments, TableResult(row.result));
    }
    return lines;
}

// The lines that differ, "guide:" against "table:"; empty when they agree.
std::string Diff(const std::multimap<int, std::string>& guide, const std::map<int, std::string>& table) {
    std::string diff;
    // The numbers of both sides are merged, so an entry that only one side has is still visited,
    // and the set puts the report in numeric order.
    std::set<int> numbers;
    for (const auto& [number, line] : guide) numbers.insert(number);
    for (const auto& [number, line] : table) numbers.insert(number);
    for (int number : numbers) {
        auto [first, last] = guide.equal_range(number);
        auto expected = table.find(number);
        // Agreement needs exactly one guide line, a table line, and equal text. The order matters:
        // the two iterators are read only after the first two tests have shown that they point at
        // something.
        bool agree = std::distance(first, last) == 1 && expected != table.end() && first->second == expected->second;
        if (agree) continue;
        if (first == last) diff += "  guide: (no entry " + std::to_string(number) + ")\n";
        for (auto it = first; it != last; ++it) diff += "  guide: " + it->second + "\n";
        // The table side is printed for each number that differs, even when it has no such entry.
        // If the guide's 94 is misnumbered 93, then 93 shows two guide lines and one table line,
        // and 94 shows "(no entry 94)" against its table line.
        diff += "  table: " + (expected == table.end() ? "(no entry " + std::to_string(number) + ")"
                                                       : expected->second) + "\n";
    }
    return diff;
}

TEST(ModuleGuide, EntryTablesAgreeWithTheBridgeTable) {
    std::string guide = ReadGuide();
    // Stop here on an unreadable guide; going on would list every entry as missing and hide the
    // real cause.
    ASSERT_FALSE(guide.empty()) << "cannot read " << VOSTREL_MODULE_GUIDE;
    std::multimap<int, std::string> lines = GuideLines(guide);
    // The multimap counts repeated numbers too, so a duplicated or dropped row changes this size.
    EXPECT_EQ(lines.size(), BridgeTable::Count);
    std::string diff = Diff(lines, TableLines());
    EXPECT_TRUE(diff.empty()) << "the module guide's entry tables differ from EntryTable.h:\n" << diff;
}

// The check sees each kind of mistake a hand edit of the guide could make.
TEST(ModuleGuide, EachKindOfDisagreementShowsInTheDiff) {
    // The file is read once, and each case below spoils its own copy, so one mistake cannot leak
    // into the next case.
    const std::string guide = ReadGuide();
    const struct {
        const char* row;          // a row of the guide, as written
        const char* replacement;  // the same row gone wrong
        const char* guide_line;   // what the diff shows of it
    } cases[] = {
        {"| 63 | \"IsKeyPressed\" | op | `int` key | `bool` |", "| 63 | \"IsKeyPresed\" | op | `int` key | `bool` |",
         "guide: 63 \"IsKeyPresed\" op (int) -> bool"},
        {"| 69 | \"SetExitKey\" | func | `int` key | — |", "| 69 | \"SetExitKey\" | op | `int` key | — |",
         "guide: 69 \"SetExitKey\" op (int) -> none"},
        {"| 92 | \"DeltaTime\" | op | — | `float` seconds |", "| 92 | \"DeltaTime\" | op | — | `int` seconds |",
         "guide: 92 \"DeltaTime\" op () -> int"},
        {"| 3 | \"Instance.SetParent\" | func | id, `int` new parent id | — |",
         "| 3 | \"Instance.SetParent\" | func | id | — |", "guide: 3 \"Instance.SetParent\" func (int) -> none"},
        {"| 91 | \"SetCameraFOV\" | func | `float` degrees | — |",
         "| 91 | \"SetCameraFOV\" | func | `int` degrees | — |", "guide: 91 \"SetCameraFOV\" func (int) -> none"},
        {"| 94 | \"UnloadModel\" | func | `std::string` buffer name | — |",
         "| 93 | \"UnloadModel\" | func | `std::string` buffer name | — |",
         "guide: 93 \"UnloadModel\" func (string) -> none"},
        {"| 95 | \"IsKeyUp\" | op | `int` key | `bool` | `IsKeyUp(key)` |\n", "", "guide: (no entry 95)"},
        {"| 37 / 38 | \"Light.GetEnergy\" / \"Light.SetEnergy\" | op / func | — / `float` | `float` / — |",
         "| 37 / 38 | \"Light.GetEnergy\" / \"Light.SetEnergy\" | op / func | — / `bool` | `float` / — |",
         "guide: 38 \"Light.SetEnergy\" func (int, bool) -> none"},
    };
    // Each case replaces one row's text in memory, parses the result and looks for the expected
    // line. Most rows are given without their wrapper column, which stays in place after the
    // replacement. The "IsKeyUp" case names the whole row with its newline, so the row disappears
    // completely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::size_t at = guide.find(c.row);
        // This must be fatal: replace at npos would throw. When a guide row is reworded, its case
        // above has to follow.
        ASSERT_NE(at, std::string::npos) << "the guide no longer has this row";
        std::string wrong = guide;
        wrong.replace(at, std::string_view(c.row).size(), c.replacement);
        std::string diff = Diff(GuideLines(wrong), TableLines());
        EXPECT_NE(diff.find(c.guide_line), std::string::npos) << diff;
        // The table's side has to appear as well, so that a reader sees what the guide should
        // agree with.
        EXPECT_NE(diff.find("  table: "), std::string::npos) << diff;
    }
}

// Every entry row names the client API's wrapper of that entry (pair rows one
// per entry), and each wrapper it names is declared in the client API's
// header.
TEST(ModuleGuide, EveryEntryNamesItsWrapper) {
    std::ifstream header_file(VOSTREL_CLIENT_HEADER);
    std::stringstream header_text;
    header_text << header_file.rdbuf();
    const std::string header = header_text.str();
    ASSERT_FALSE(header.empty()) << "cannot read " << VOSTREL_CLIENT_HEADER;

    const std::string guide = ReadGuide();
    std::string_view section = guide;
    // If the heading is missing, find gives npos and the minimum cuts the view to nothing. No row
    // is then read, and the final count fails.
    section.remove_prefix(std::min(section.size(), section.find("\n## The bridge entries\n")));
    // The view still begins with the newline before its own heading, so the search starts at 1;
    // from 0 it would match that heading and leave an empty section.
    section = section.substr(0, section.find("\n## ", 1));

    std::set<int> documented;
    std::istringstream rows{std::string(section)};
    for (std::string row; std::getline(rows, row);) {
        if (!row.starts_with("| ")) continue;
        std::vector<std::string> cells = Cells(row);
        if (cells.size() < 5 || cells[0] == "No." || cells[0].starts_with("---")) continue;
        // Five columns describe the entry and the sixth its wrapper. GuideLines accepts five, so a
        // missing wrapper column is caught only here.
        ASSERT_EQ(cells.size(), 6u) << "no wrapper column: " << row;
        std::vector<std::string> numbers = Split(cells[0], " / ");
        std::vector<std::string> wrappers = numbers.size() > 1 ? Split(cells[5], " / ") : std::vector{cells[5]};
        // Fatal, because the loop below reads wrappers by the index of the number.
        ASSERT_EQ(wrappers.size(), numbers.size()) << row;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            std::size_t calls = 0;
            std::string_view cell = wrappers[i];
            // Each pass takes one piece of code between backticks and moves the view past it;
            // prose between the pieces is ignored.
            for (std::size_t open; (open = cell.find('`')) != std::string_view::npos;) {
                std::size_t close = cell.find('`', open + 1);
                ASSERT_NE(close, std::string_view::npos) << row;
                std::string_view code = cell.substr(open + 1, close - open - 1);
                cell.remove_prefix(close + 1);
                if (code.find('(') == std::string_view::npos) continue;  // a type, not a call
                // The name ends at the argument list or at template arguments: `IsKeyUp(key)`
                // gives "IsKeyUp", and a call written Get<T>(x) would give "Get". A scope in front
                // is dropped next, since a declaration inside a namespace or class does not repeat
                // it.
                std::string_view name = code.substr(0, code.find_first_of("(<"));
                if (std::size_t scope = name.rfind("::"); scope != std::string_view::npos)
                    name.remove_prefix(scope + 2);
                // This is a text search for the name with an opening parenthesis directly after
                // it, so a declaration with a space between the two would not be found.
                EXPECT_NE(header.find(std::string(name) + "("), std::string::npos)
                    << name << " is not declared in the client API, in: " << row;
                ++calls;
            }
            // A cell with only prose or types passes the loop without a single check, so at least
            // one call is required.
            EXPECT_GT(calls, 0u) << "entry " << numbers[i] << " names no wrapper: " << row;
            documented.insert(std::atoi(numbers[i].c_str()));
        }
    }
    // The set holds each number once, so a repeated row cannot make up for a missing one.
    EXPECT_EQ(documented.size(), BridgeTable::Count);
}

// The client API's tables name the entries each wrapper calls: every name
// there is a bridge entry.
TEST(ModuleGuide, EveryEntryTheClientApiNamesIsOne) {
    const std::string guide = ReadGuide();
    std::set<std::string> names;
    // Names are kept without quotes, as the loop below cuts them out of the guide's cells.
    for (const BridgeTable::Row& row : BridgeTable::Rows) names.insert(row.name);

    std::size_t checked = 0;
    bool in_table = false;
    std::size_t entry_column = std::string::npos;  // none in this table
    std::istringstream rows(guide);
    for (std::string row; std::getline(rows, row);) {
        // The whole guide is scanned, not one section. A line that does not start with a bar ends
        // the current table, so the next row with a bar is read as a header.
        if (!row.starts_with("|")) {
            in_table = false;
            continue;
        }
        std::vector<std::string> cells = Cells(row);
        if (!in_table) {  // the header row
            in_table = true;
            entry_column = std::string::npos;
            // The column is found by its heading, since its place differs between tables. If
            // several headings start with "Entry", the last one is used.
            for (std::size_t c = 0; c < cells.size(); ++c)
                if (cells[c].starts_with("Entry")) entry_column = c;
            continue;
        }
        // In a table without such a column the index is npos, which is not below any size, so its
        // rows are skipped here. The same test protects the indexing after it from short rows.
        if (entry_column >= cells.size() || cells[entry_column].starts_with("---")) continue;
        std::string_view cell = cells[entry_column];
        // A cell may name several entries, each in quotes; all of them are checked, and text
        // outside the quotes is passed over.
        for (std::size_t open; (open = cell.find('"')) != std::string_view::npos;) {
            std::size_t close = cell.find('"', open + 1);
            ASSERT_NE(close, std::string_view::npos) << row;
            std::string name(cell.substr(open + 1, close - open - 1));
            EXPECT_TRUE(names.contains(name)) << "\"" << name << "\" is no bridge entry, in: " << row;
            ++checked;
            cell.remove_prefix(close + 1);
        }
    }
    // The entry tables name every entry, each beside its wrapper.
    EXPECT_GE(checked, BridgeTable::Count);
}

}  // namespace
