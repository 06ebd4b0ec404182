/*
 * Plays the host's side of the bridge for tests. The entry table is turned into a list of names
 * and answer kinds while compiling, and RegisterInto gives each listed entry not skipped a
 * callable that first passes its arguments to Record and then to Respond. Record writes the call
 * down through Describe; Respond picks the answer, from a test's override, the small scene kept in
 * the members, or a default of the entry's kind. Handles are addresses inside variables_, which
 * Describe, the positions and the callers share.
 */
#include "FakeHost.h"

#include <fmt/format.h>

#include <typeinfo>
#include <unordered_map>

#include "entries/EntryTable.h"

namespace fake {

namespace {

// The kind of answer a result kind of EntryTable.h calls for.
constexpr Result ResultOf(char kind) {
    switch (kind) {
        // This is the null character, not the digit '0': a row holding it has no result and is
        // registered as a func.
        case 0: return Result::None;
        case 'i': return Result::Int;
        case 'f': return Result::Float;
        case 'b': return Result::Bool;
        case 's':
        case 'T':
        case 'M': return Result::String;
        case '2':
        case '3':
        case 'G': return Result::Floats;
        case 'h': return Result::Handle;
        case 'C': return Result::Children;
        case 'I': return Result::Ints;
        case 'R': return Result::Hit;
        // A throw cannot be part of a constant expression, so a letter without a case stops the
        // build at Derived instead of failing in a running test.
        default: throw "a result kind the test host cannot answer";
    }
}

constexpr std::array<Entry, BridgeTable::Count> FromTable() {
    std::array<Entry, BridgeTable::Count> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = {BridgeTable::Rows[i].name, ResultOf(BridgeTable::Rows[i].result), BridgeTable::Rows[i].args};
    return entries;
}

constexpr std::array<Entry, BridgeTable::Count> Derived = FromTable();

}  // namespace

const std::vector<Entry> BridgeEntries(Derived.begin(), Derived.end());

const std::vector<float> Host::Look{0.25f, 0.0f, 1.0f};
const std::vector<float> Host::Up{0.0f, 1.0f, 0.25f};

void Host::RegisterInto(DefineFunc define_func, DefineOp define_op,
                        const std::set<std::string>& skip) {
    for (const Entry& entry : BridgeEntries) {
        // A skipped name gets no callable from this host, and whatever the tables already hold
        // under it stays.
        if (skip.count(entry.name)) continue;
        std::string name = entry.name;
        Result result = entry.result;
        if (result == Result::None) {
            // The callable keeps a bare `this`, so the host must outlive any call made through it.
            // The copy of token raises its use count for as long as the callable lives, which lets
            // a test see whether it was released.
            define_func(name, [this, name, kept = token](std::vector<std::any> params) {
                Record(name, params);
                Respond(name, Result::None, params);
            });
        } else {
            define_op(name, [this, name, result, kept = token](std::vector<std::any> params) {
                // Logging comes first so that a call whose answer throws still appears in calls.
                Record(name, params);
                return Respond(name, result, params);
            });
        }
    }
}

std::vector<std::string> Host::Lines(std::size_t from) const {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < calls.size(); ++i) lines.push_back(calls[i].line);
    return lines;
}

std::any* Host::Handle(int id, const std::string& variable) {
    // The first request for a pair inserts an empty value. Map nodes do not move, so the address
    // stays valid as more are added, and the same pair gives the same handle again.
    return &variables_[{id, variable}];
}

std::string Host::Describe(const std::any& value) const {
    // Types are matched exactly, without conversion: a long 5 is not described as an int but ends
    // in the "?" line.
    const std::type_info& type = value.type();
    if (type == typeid(int)) return fmt::format("int {}", std::any_cast<int>(value));
    if (type == typeid(float)) return fmt::format("float {}", std::any_cast<float>(value));
    if (type == typeid(double)) return fmt::format("double {}", std::any_cast<double>(value));
    if (type == typeid(bool)) return fmt::format("bool {}", std::any_cast<bool>(value));
    if (type == typeid(std::string))
        return fmt::format("string \"{}\"", std::any_cast<std::string>(value));
    if (type == typeid(std::vector<float>))
        return fmt::format("floats {{{}}}", fmt::join(std::any_cast<std::vector<float>>(value), ", "));
    if (type == typeid(std::vector<int>))
        return fmt::format("ints {{{}}}", fmt::join(std::any_cast<std::vector<int>>(value), ", "));
    if (type == typeid(std::vector<double>))
        return fmt::format("doubles {{{}}}", fmt::join(std::any_cast<std::vector<double>>(value), ", "));
    if (type == typeid(std::any*)) {
        // The pointer is only compared with the stored addresses, not dereferenced, so a foreign
        // or null one gives "handle ?".
        const std::any* handle = std::any_cast<std::any*>(value);
        for (const auto& [key, variable] : variables_)
            if (&variable == handle) return fmt::format("handle {}.{}", key.first, key.second);
        return "handle ?";
    }
    if (type == typeid(std::unordered_map<std::string, int>)) {
        const auto& children = std::any_cast<const std::unordered_map<std::string, int>&>(value);
        // An unordered_map has no fixed order; sorting by name keeps the text the same from run to
        // run.
        std::map<std::string, int> sorted(children.begin(), children.end());
        std::vector<std::string> items;
        for (const auto& [name, id] : sorted) items.push_back(fmt::format("{}: {}", name, id));
        return fmt::format("children {{{}}}", fmt::join(items, ", "));
    }
    if (!value.has_value()) return "empty";
    return fmt::format("? {}", type.name());
}

void Host::Record(const std::string& name, const std::vector<std::any>& params) {
    Call call{name, name + "(", {}, {}};
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) call.line += ", ";
        const std::string described = Describe(params[i]);
        call.line += described;
        // "floats {1, 2}" gives "floats". "empty" has no space, so find returns npos and substr
        // keeps the whole word.
        call.kinds.push_back(described.substr(0, described.find(' ')));
        if (params[i].type() == typeid(std::vector<float>))
            call.floats = std::any_cast<std::vector<float>>(params[i]);
    }
    call.line += ")";
    calls.push_back(std::move(call));
}

std::any Host::Respond(const std::string& name, Result result,
                       const std::vector<std::any>& params) {
    // Overrides are looked up at call time, so they may be set after registration. They bypass the
    // scene below: an overridden "Instance.New" does not advance next_id_.
    if (auto answer = answers.find(name); answer != answers.end()) return answer->second(params);

    // Just enough of the scene for a game to find its instances again.
    if (name == "Instance.New") return next_id_++;
    if (name == "Instance.SetName") {
        // A repeated name now leads to the newer id, and an instance named twice is found under
        // both names.
        root_children_[std::any_cast<std::string>(params.at(1))] = std::any_cast<int>(params.at(0));
        return {};
    }
    if (name == "Instance.GetChild") {
        // Only id 1 has children here; other parents and unknown names answer 0.
        if (std::any_cast<int>(params.at(0)) != 1) return 0;
        auto child = root_children_.find(std::any_cast<std::string>(params.at(1)));
        return child == root_children_.end() ? 0 : child->second;
    }
    if (name == "Instance.Get")
        return Handle(std::any_cast<int>(params.at(0)), std::any_cast<std::string>(params.at(1)));
    if (name == "CFrame.MoveTo") {
        std::vector<float> to = std::any_cast<std::vector<float>>(params.at(1));
        // Positions have three components: {1, 2} is stored as {1, 2, 0}, and a longer list is
        // cut.
        to.resize(3);
        positions_[std::any_cast<std::any*>(params.at(0))] = to;
        return {};
    }
    if (name == "CFrame.Position") {
        auto at = positions_.find(std::any_cast<std::any*>(params.at(0)));
        return at == positions_.end() ? std::vector<float>{0, 0, 0} : at->second;
    }
    if (name == "CFrame.LookVector") return Look;
    if (name == "CFrame.UpVector") return Up;
    if (name == "GetMouseDelta") {
        if (mouse_deltas.empty()) return std::vector<float>{0, 0};
        std::vector<float> delta = mouse_deltas.front();
        mouse_deltas.pop_front();
        return delta;
    }

    // Each default has the exact type of its kind, because any_cast does not convert: 0 in place
    // of 0.0f would throw when unboxed as a float.
    switch (result) {
        case Result::None: return {};
        case Result::Int: return 0;
        case Result::Float: return 0.0f;
        case Result::Bool: return false;
        case Result::String: return std::string();
        case Result::Floats: return std::vector<float>{0, 0, 0};
        case Result::Handle: return Handle(0, "");
        case Result::Children: return std::unordered_map<std::string, int>{};
        case Result::Ints: return std::vector<int>{};
        case Result::Hit: return std::vector<double>{};
    }
    return {};
}

}  // namespace fake
