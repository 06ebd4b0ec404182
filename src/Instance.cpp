#include "Instance.h"

#include <unordered_set>
#include <vector>

std::unordered_map<int, Instance> Instances;
int inst_count = 0;

Instance::Instance(std::string inst_name, int inst_parent)
    : Name(std::move(inst_name)), Parent(inst_parent), id(inst_count) {
    Instances[inst_count] = *this;
    inst_count += 1;
}

Instance::Instance() = default;

int Instance::GetParent() { return Instances[Parent].id; }

void Instance::SetParent(int new_parent) {
    Instances[Parent].Children.erase(Name);
    Parent = new_parent;
    Instances[Parent].Children[Name] = id;
}

std::string Instance::GetName() { return Name; }

void Instance::SetName(std::string new_name) {
    Instances[Parent].Children.erase(Name);
    Name = std::move(new_name);
    Instances[Parent].Children[Name] = id;
}

int Instance::GetChild(std::string name) {
    auto found = Children.find(name);
    return found == Children.end() ? 0 : found->second;
}

namespace {

// Destroys the registry entry under `key` and what it lists. `visited` holds
// every key this destruction has reached, so a listing that leads back to an
// instance already being destroyed (a cycle, or an instance under itself) is
// skipped instead of running its hook twice or recursing forever.
void DestroyEntry(int key, std::unordered_set<int>& visited) {
    if (!visited.insert(key).second) return;
    auto entry = Instances.find(key);
    if (entry == Instances.end()) return;  // a stale listing: nothing left to destroy
    Instance& self = entry->second;        // map nodes never move, so this stays valid

    if (self.OnDestroy) self.OnDestroy({});
    Instances[self.Parent].Children.erase(self.Name);

    // Each child unlists itself as it goes: take the ids first.
    std::vector<int> children;
    children.reserve(self.Children.size());
    for (const auto& listed : self.Children) children.push_back(listed.second);
    for (int child : children) DestroyEntry(child, visited);

    Instances.erase(key);
}

}  // namespace

void Instance::Destroy() {
    // A blank carries id 0 whatever key it sits under, so the key is found by
    // address: destroying a blank must never remove "Null".
    int key = id;
    auto entry = Instances.find(id);
    if (entry == Instances.end() || &entry->second != this) {
        entry = Instances.begin();
        while (entry != Instances.end() && &entry->second != this) ++entry;
        if (entry == Instances.end()) return;  // not in the registry: nothing to remove
        key = entry->first;
    }
    std::unordered_set<int> visited;
    DestroyEntry(key, visited);
}
