// Instance variables read as exact kinds, in place, by the entries and the
// instances' hooks.
#pragma once

#include <any>
#include <string>

#include "EntryErrors.h"
#include "Instance.h"

// The value of instance `id`'s variable `key`, in place, as exactly T. The
// lookup creates what is missing (an empty variable, in a blank instance for
// an unregistered id), as every lookup does. A variable that is empty or
// holds another kind throws std::bad_any_cast naming the instance and the
// variable; `expected` says what it should hold ("a Vector3").
template <class T>
T& VariableAs(int id, const std::string& key, const char* expected) {
    std::any& variable = Instances[id].Variables[key];
    if (T* value = std::any_cast<T>(&variable)) return *value;
    World::Entries::ThrowVariableKind(id, key, expected, variable);
}
