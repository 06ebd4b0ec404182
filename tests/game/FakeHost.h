// A recording stand-in for the host's side of the bridge: it registers every
// entry, the 95 and those beside them (each under the kind the host uses), logs every call as a line
// such as `Light.SetColor(int 3, int -8705)`, and answers ops with values of
// the right kinds, keeping just enough scene state for a game to run.
#pragma once

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fake {

using Func = std::function<void(std::vector<std::any>)>;
using Op = std::function<std::any(std::vector<std::any>)>;
using DefineFunc = void (*)(std::string, Func);
using DefineOp = void (*)(std::string, Op);

// The kind an op answers with; None marks an entry without a result.
enum class Result { None, Int, Float, Bool, String, Floats, Handle, Children, Ints, Hit };

struct Entry {
    const char* name;
    Result result;
    // The argument kinds the host reads, one letter a position, as
    // EntryTable.h writes them ("iv": an instance id, then three floats).
    const char* params;
};

// The host's entries in registration order, as EntryTable.h lists them.
extern const std::vector<Entry> BridgeEntries;

struct Call {
    std::string name;
    std::string line;                // name and described arguments
    std::vector<float> floats;       // the last float-list argument, if any
    std::vector<std::string> kinds;  // each argument's kind, as Describe names it
};

class Host {
public:
    // Fixed answers of "CFrame.LookVector" and "CFrame.UpVector", distinct
    // from every other vector so a mix-up shows.
    static const std::vector<float> Look;
    static const std::vector<float> Up;

    // Registers every entry of BridgeEntries not named in `skip`.
    void RegisterInto(DefineFunc define_func, DefineOp define_op,
                      const std::set<std::string>& skip = {});

    // Replaces an entry's behaviour; its call is still logged first.
    std::map<std::string, std::function<std::any(const std::vector<std::any>&)>> answers;
    // "GetMouseDelta" answers these in turn, then {0, 0}.
    std::deque<std::vector<float>> mouse_deltas;

    std::vector<Call> calls;
    // Every registered callable holds a copy of this.
    std::shared_ptr<int> token = std::make_shared<int>(0);

    std::vector<std::string> Lines(std::size_t from = 0) const;
    // The handle "Instance.Get" answers for (id, variable).
    std::any* Handle(int id, const std::string& variable);
    // `int 5`, `float 1.75`, `string "base"`, `floats {1, 2}`, `handle 4.Value`,
    // `children {a: 3, b: 4}`...; the first word names the kind.
    std::string Describe(const std::any& value) const;

private:
    std::any Respond(const std::string& name, Result result, const std::vector<std::any>& params);
    void Record(const std::string& name, const std::vector<std::any>& params);

    int next_id_ = 2;
    std::map<std::string, int> root_children_;
    std::map<std::pair<int, std::string>, std::any> variables_;
    std::map<const std::any*, std::vector<float>> positions_;
};

}  // namespace fake
