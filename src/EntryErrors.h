// The errors a bridge entry raises for what it was given. Each message says
// which argument or variable was wrong, what was expected and what came; the
// registration then puts the entry's name in front ("Light.SetEnergy:
// argument 2 must be a float, got a double"). Each keeps the standard type a
// caller may already catch: std::bad_any_cast for a value of the wrong kind,
// std::out_of_range for a list that is too short.
//
// Argument positions in messages count from 1, as a person reads a call.
// Everything here runs on the failure path only: the entries test with a
// pointer cast or a size comparison and call the throwers when that fails.
#pragma once

#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace World::Entries {

// How a kind reads in a message: "an int", "a float", "a std::string",
// "a CFrame", "nothing" for an empty value, the C++ name for anything else.
std::string KindName(const std::type_info& type);

// The message part shared by the two error types.
class EntryError {
public:
    // Puts "entry: " in front of the message; the first name given stays.
    void NameEntry(std::string_view entry);
    const std::string& Message() const { return message_; }

protected:
    explicit EntryError(std::string message) : message_(std::move(message)) {}

private:
    std::string message_;
    bool named_ = false;
};

// A value of another kind than the entry reads.
class WrongKindError : public std::bad_any_cast, public EntryError {
public:
    explicit WrongKindError(std::string message) : EntryError(std::move(message)) {}
    const char* what() const noexcept override { return Message().c_str(); }
};

// An argument list or float list shorter than the entry reads.
class TooShortError : public std::out_of_range, public EntryError {
public:
    explicit TooShortError(const std::string& message) : std::out_of_range(message), EntryError(message) {}
    const char* what() const noexcept override { return Message().c_str(); }
};

// A value of the right kind outside what the entry takes (a negative
// volume, a pitch of 0, NaN). A std::out_of_range, as a short list is, so
// a caller's existing catch takes it.
class BadValueError : public std::out_of_range, public EntryError {
public:
    explicit BadValueError(const std::string& message) : std::out_of_range(message), EntryError(message) {}
    const char* what() const noexcept override { return Message().c_str(); }
};

// "expected 2 arguments, got 1"
[[noreturn]] void ThrowArgumentCount(std::size_t expected, std::size_t got);
// "argument 2 must be a float, got a double"
[[noreturn]] void ThrowArgumentKind(std::size_t index, const std::type_info& expected, const std::any& got);
// "argument 2 needs 3 floats, got 2"
[[noreturn]] void ThrowFloatCount(std::size_t index, std::size_t expected, std::size_t got);
// "argument 2 must be a volume of 0 or more, got -1"
[[noreturn]] void ThrowArgumentValue(std::size_t index, std::string_view expected, float got);
// "variable "Scale" of instance 3 holds nothing, not a Vector3 (instance 3 is a "CFrame")"
[[noreturn]] void ThrowVariableKind(int id, const std::string& variable, const std::string& expected,
                                    const std::any& got);
// The same for a variable handle (argument `index`), found by its address
// among the registered instances' variables.
[[noreturn]] void ThrowHandleKind(std::size_t index, const std::any* handle, const std::string& expected);

// Called from a catch block around an entry: rethrows the error in flight
// with the entry's name in front. An error of the two standard types that
// did not come from the entries' own checks is rethrown as one of the types
// above, carrying its text; anything else goes on unchanged.
[[noreturn]] void RethrowNamed(const char* entry);

}  // namespace World::Entries
