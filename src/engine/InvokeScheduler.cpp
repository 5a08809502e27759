/*
 * Stores named calls and, once due, makes them through the owner's CallMethod. Cancelling only
 * marks an entry dead and RunDue erases dead entries at its end, so a running call may cancel
 * others. The order number identifies an entry and breaks ties between equal due times.
 */
#include "engine/InvokeScheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace gv {

void InvokeScheduler::Add(Component* owner, std::string name, double due, double interval) {
    entries.push_back({owner, std::move(name), due, interval, nextOrder++, false});
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries)
        if (e.owner == owner && e.name == name) e.dead = true;
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& e : entries)
        if (e.owner == owner) e.dead = true;
}

bool InvokeScheduler::IsScheduled(const Component* owner, const std::string& name) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.dead && e.owner == owner && e.name == name;
    });
}

void InvokeScheduler::RunDue(double now) {
    // Pick the due entries first: a call may schedule or cancel others while it runs.
    std::vector<uint64_t> due;
    for (const auto& e : entries)
        if (!e.dead && e.due <= now) due.push_back(e.order);
    std::sort(due.begin(), due.end(), [this](uint64_t a, uint64_t b) {
        auto find = [this](uint64_t o) {
            return std::find_if(entries.begin(), entries.end(),
                                [o](const Entry& e) { return e.order == o; });
        };
        auto ea = find(a), eb = find(b);
        return ea->due != eb->due ? ea->due < eb->due : a < b;
    });
    for (uint64_t order : due) {
        // Searched again for each call, because an earlier one may have cancelled this entry or
        // moved the vector's storage.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [order](const Entry& e) { return e.order == order; });
        if (it == entries.end() || it->dead) continue;
        Component* owner = it->owner;
        std::string name = it->name;
        if (it->interval < 0) {
            // Marked before the call, so a method that schedules itself again gets a fresh entry.
            it->dead = true;
        } else {
            // Missed repeats are dropped: with due 1.0, interval 0.5 and now 2.2, the step to 1.5
            // is still past, so the next is 2.7.
            it->due += it->interval > 0 ? it->interval : 1e-9;
            if (it->due <= now) it->due = now + (it->interval > 0 ? it->interval : 1e-9);
        }
        owner->CallMethod(name);
    }
    std::erase_if(entries, [](const Entry& e) { return e.dead; });
}

}  // namespace gv
