// A Model's emission and shadow casting: entries beside the 95. The values
// belong to the Model's slot in its buffer (World::Buffers::Looks), found
// through its "Tied Model" and "Buffer Index" variables, which the entries
// read as the other Model entries do.
#include "Entries.h"
#include "Params.h"
#include "Variables.h"
#include "World.h"

namespace World::Entries {

namespace {

// The buffer name and slot of Model `id`.
struct SlotOf {
    std::string buffer;
    int slot;
};

SlotOf Slot(int id) {
    int slot = VariableAs<int>(id, "Buffer Index", "an int");
    return {VariableAs<std::string>(id, "Tied Model", "a std::string"), slot};
}

}  // namespace

// Every argument is read and checked before the Model is looked up.
void ModelSetEmission(Params params) {
    int id = Arg<int>(params, 0);
    Color color = GetColor(static_cast<unsigned int>(Arg<int>(params, 1)));
    float strength = Arg<float>(params, 2);
    if (!(strength >= 0.0f)) ThrowArgumentValue(2, "a strength of 0 or more", strength);
    SlotOf at = Slot(id);
    Buffers::SlotLook look = Buffers::LookOf(at.slot);
    look.emissionColor = color;
    look.emissionStrength = strength;
    Buffers::SetLook(at.buffer, at.slot, look);
}

std::any ModelGetEmissionColor(Params params) {
    int id = Arg<int>(params, 0);
    return ColorToInt(Buffers::LookOf(Slot(id).slot).emissionColor);
}

std::any ModelGetEmissionStrength(Params params) {
    int id = Arg<int>(params, 0);
    return Buffers::LookOf(Slot(id).slot).emissionStrength;
}

void ModelSetCastShadow(Params params) {
    int id = Arg<int>(params, 0);
    bool casts = Arg<bool>(params, 1);
    SlotOf at = Slot(id);
    Buffers::SlotLook look = Buffers::LookOf(at.slot);
    look.castShadow = casts;
    Buffers::SetLook(at.buffer, at.slot, look);
}

std::any ModelGetCastShadow(Params params) {
    int id = Arg<int>(params, 0);
    return Buffers::LookOf(Slot(id).slot).castShadow;
}

}  // namespace World::Entries
