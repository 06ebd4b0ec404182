// The scene's nodes: numbered instances held by value in one process-wide
// registry, forming a parent/child tree. Each parent lists its children by
// name; each child records its parent's id.
#pragma once

#include <any>
#include <string>
#include <unordered_map>

#include "Global.h"

class Instance {
public:
    game_func OnDestroy;  // releases what the instance's type acquired outside the registry
    game_func OnTick;     // never set nor run
    std::string Name;
    std::string Type;
    int Parent = 0;
    std::unordered_map<std::string, int> Children;
    int id = 0;
    std::unordered_map<std::string, std::any> Variables;

    // Registers a copy of the new instance under the next id. The parent does
    // not list it until SetName or SetParent is applied.
    Instance(std::string inst_name, int inst_parent);
    // A blank: what the registry yields for an id nobody registered.
    Instance();

    // The parent's id, or 0 once the parent is no longer registered.
    int GetParent();
    void SetParent(int new_parent);
    std::string GetName();
    void SetName(std::string new_name);
    // The id listed under `name`, or 0; never adds a listing.
    int GetChild(std::string name);
    // Runs OnDestroy, unlists the instance and destroys everything listed
    // below it, depth first. Each instance is destroyed once even when the
    // listings form a cycle.
    void Destroy();
};

extern std::unordered_map<int, Instance> Instances;
extern int inst_count;
