#pragma once
// InvokeScheduler: calls scheduled by name on a component, after a delay and optionally
// repeating. Due calls run at the start of a frame in order of due time, then of scheduling.

#include <cstdint>
#include <string>
#include <vector>

namespace gv {

class Component;

class InvokeScheduler {
public:
    void Add(Component* owner, std::string name, double due, double interval);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsScheduled(const Component* owner, const std::string& name) const;
    // Runs every call due at or before now; a repeating call runs at most once per frame.
    void RunDue(double now);
    size_t Count() const { return entries.size(); }

private:
    struct Entry {
        Component* owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        uint64_t order;
        bool dead;
    };
    std::vector<Entry> entries;
    uint64_t nextOrder = 1;
};

}  // namespace gv
