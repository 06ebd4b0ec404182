/*
 * Builds the messages for bad arguments and variables passed to entries, and throws them as typed
 * errors. The Throw functions know only an argument's index or a variable, so their text lacks the
 * entry's name. RethrowNamed adds it later, from a catch block, and also turns two standard
 * exceptions into the same family of errors. KindName supplies the wording for types throughout,
 * from a table first and the demangled name otherwise.
 */
#include "EntryErrors.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CFrame.h"
#include "Instance.h"
#include "raylib.h"

namespace World::Entries {

namespace {

// Kinds a game is likely to box by mistake, or that the host stores. Type
// identity across the module boundary is by name, which type_info's
// equality compares.
struct KnownKind {
    // A type_info cannot be copied, but the object typeid refers to lasts until the program ends,
    // so a reference is enough.
    const std::type_info& type;
    const char* name;
};

// Each name carries its article because the messages insert it as it stands. Types such as
// std::string are listed because their demangled names are long template spellings.
const KnownKind KnownKinds[] = {
    {typeid(int), "an int"},
    {typeid(unsigned int), "an unsigned int"},
    {typeid(long), "a long"},
    {typeid(unsigned long), "an unsigned long"},
    {typeid(long long), "a long long"},
    {typeid(short), "a short"},
    {typeid(char), "a char"},
    {typeid(bool), "a bool"},
    {typeid(float), "a float"},
    {typeid(double), "a double"},
    {typeid(std::string), "a std::string"},
    {typeid(std::string_view), "a std::string_view"},
    {typeid(const char*), "a const char*"},
    {typeid(char*), "a char*"},
    {typeid(std::vector<float>), "a std::vector<float>"},
    {typeid(std::vector<double>), "a std::vector<double>"},
    {typeid(std::vector<int>), "a std::vector<int>"},
    {typeid(std::any*), "a variable handle (std::any*)"},
    {typeid(CFrame), "a CFrame"},
    {typeid(Color), "a Color"},
    {typeid(Vector3), "a Vector3"},
    {typeid(Vector2), "a Vector2"},
    {typeid(Vector4), "a Vector4"},
};

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the owner must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails, the raw type name still gives the message something to show.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Arguments(std::size_t count) { return count == 1 ? "1 argument" : fmt::format("{} arguments", count); }

// What an instance id stands for, for the end of a variable message.
std::string DescribeInstance(int id) {
    // Ids 0 and 1 have fixed descriptions and are answered before the lookup in Instances.
    if (id == 0) return "instance 0 is \"Null\"";
    if (id == 1) return "instance 1 is \"Root\"";
    const Instance& instance = Instances[id];
    if (instance.Type.empty())
        return fmt::format("instance {} is blank: nothing was made under that id, or it was destroyed", id);
    return fmt::format("instance {} is a \"{}\"", id, instance.Type);
}

}  // namespace

std::string KindName(const std::type_info& type) {
    // An empty std::any reports its type as void, so an unset value reads as "nothing".
    if (type == typeid(void)) return "nothing";
    for (const KnownKind& kind : KnownKinds)
        if (kind.type == type) return kind.name;
    return "a " + Demangled(type);
}

void EntryError::NameEntry(std::string_view entry) {
    // Only the first name is kept: an error passing through several entries stays labelled with
    // the innermost one that named it.
    if (named_) return;
    message_ = fmt::format("{}: {}", entry, message_);
    named_ = true;
}

void ThrowArgumentCount(std::size_t expected, std::size_t got) {
    // Only the expected count carries the noun: 2 and 1 give "expected 2 arguments, got 1".
    throw TooShortError(fmt::format("expected {}, got {}", Arguments(expected), got));
}

void ThrowArgumentKind(std::size_t index, const std::type_info& expected, const std::any& got) {
    // Indexes count from 0 but messages from 1: index 0 with an int in place of a float reads
    // "argument 1 must be a float, got an int".
    throw WrongKindError(
        fmt::format("argument {} must be {}, got {}", index + 1, KindName(expected), KindName(got.type())));
}

void ThrowFloatCount(std::size_t index, std::size_t expected, std::size_t got) {
    throw TooShortError(fmt::format("argument {} needs {} floats, got {}", index + 1, expected, got));
}

void ThrowArgumentValue(std::size_t index, std::string_view expected, float got) {
    throw BadValueError(fmt::format("argument {} must be {}, got {}", index + 1, expected, got));
}

void ThrowVariableKind(int id, const std::string& variable, const std::string& expected, const std::any& got) {
    // The expected text is already a phrase with its article, unlike the held type, which goes
    // through KindName here.
    throw WrongKindError(fmt::format("variable \"{}\" of instance {} holds {}, not {} ({})", variable, id,
                                     KindName(got.type()), expected, DescribeInstance(id)));
}

void ThrowHandleKind(std::size_t index, const std::any* handle, const std::string& expected) {
    if (handle == nullptr)
        throw WrongKindError(fmt::format("argument {} is a null variable handle, not one holding {}", index + 1,
                                         expected));
    // Compares addresses, not values, to find which variable the handle points at, so the message
    // can name the variable and its instance. ThrowVariableKind does not return, so the throw
    // after the loops is reached only when nothing matched.
    for (auto& [key, instance] : Instances)
        for (auto& [name, value] : instance.Variables)
            if (&value == handle) ThrowVariableKind(key, name, expected, value);
    throw WrongKindError(fmt::format("argument {} is a variable handle of no registered instance; it holds {}, not {}",
                                     index + 1, KindName(handle->type()), expected));
}

// Call this only while an exception is being handled: the bare throw below picks up the current
// one, and with none active it ends the program through std::terminate. Exceptions matching no
// handler here leave unchanged and unnamed.
void RethrowNamed(const char* entry) {
    try {
        throw;
    } catch (EntryError& error) {
        error.NameEntry(entry);
        // Rethrows the same object, so its derived type and the name just added both survive;
        // throw error would slice it to a plain EntryError.
        throw;
    } catch (const std::bad_any_cast& error) {
        // A standard exception has no place for an entry name, so its text moves into a new error
        // that does.
        WrongKindError named(error.what());
        named.NameEntry(entry);
        throw named;
    } catch (const std::out_of_range& error) {
        TooShortError named(error.what());
        named.NameEntry(entry);
        throw named;
    }
}

}  // namespace World::Entries
