/*
 * Keeps started coroutines in a list ordered by id and resumes those whose wait is over. Start
 * runs a sequence up to its first wait; after that Tick asks Ready about each live entry and
 * resumes it through Resume. Stopping or finishing only marks an entry dead, and Collect later
 * removes it and destroys its frame, so a coroutine is not freed while it is still on the call
 * stack.
 */
#include "engine/SequenceRunner.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace gv {

SequenceRunner::~SequenceRunner() {
    for (auto& entry : entries)
        if (entry.handle) entry.handle.destroy();
}

// The id is copied into the handle before Resume, because the sequence may start others and move
// the entries. An empty sequence yields handle 0, which matches no entry since ids begin at 1.
SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    Entry entry{nextId++, owner, sequence.Release(), false};
    entry.handle.promise().runner = this;
    entries.push_back(entry);
    SequenceHandle handle{entry.id};
    Resume(entries.size() - 1);
    return handle;
}

SequenceRunner::Entry* SequenceRunner::FindEntry(uint64_t id) {
    // Entries are kept in start order, so ids are ascending.
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    return (it != entries.end() && it->id == id) ? &*it : nullptr;
}

const SequenceRunner::Entry* SequenceRunner::FindEntry(uint64_t id) const {
    return const_cast<SequenceRunner*>(this)->FindEntry(id);
}

// Only marks the entry: a sequence that stops itself runs on to its next wait and is not resumed
// from there. An unknown or finished id does nothing.
void SequenceRunner::Stop(SequenceHandle handle) {
    if (Entry* entry = FindEntry(handle.id)) entry->dead = true;
}

void SequenceRunner::StopAll(const Component* owner) {
    for (auto& entry : entries)
        if (entry.owner == owner) entry.dead = true;
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    const Entry* entry = FindEntry(handle.id);
    return entry && !entry->dead;
}

Component* SequenceRunner::OwnerOf(uint64_t id) const {
    const Entry* entry = FindEntry(id);
    return entry ? entry->owner : nullptr;
}

size_t SequenceRunner::LiveCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool SequenceRunner::Ready(const Entry& entry) const {
    const SequenceWait& wait = entry.handle.promise().wait;
    if (wait.frame >= time.frameCount) return false;  // never twice in the frame of the wait
    switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame: return true;
        case SequenceWait::Kind::GameTime: return time.time >= wait.until;
        case SequenceWait::Kind::RealTime: return time.realtimeSinceStartup >= wait.until;
        case SequenceWait::Kind::Until: return wait.predicate();
        case SequenceWait::Kind::While: return !wait.predicate();
        // A parent has a lower id than the child it started, so it is checked first in a pass. If
        // child 2 ends during a Tick, parent 1 resumes on the following one.
        case SequenceWait::Kind::Child: return !IsRunning(SequenceHandle{wait.child});
    }
    return true;
}

void SequenceRunner::Resume(size_t index) {
    uint64_t id = entries[index].id;
    Sequence::Handle handle = entries[index].handle;
    // Sequences can start others while running, so the outer id is kept and put back afterwards.
    uint64_t previous = current;
    current = id;
    ++executing;
    handle.resume();
    --executing;
    current = previous;
    if (!handle.done()) return;
    // The vector may have grown during the resume: look the entry up again by id.
    if (Entry* entry = FindEntry(id)) entry->dead = true;
    if (auto error = handle.promise().error) {
        handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const DataError&) {
            throw;  // broken game data stops the program, wherever it was met
        } catch (const std::exception& ex) {
            Log::Error(std::string("A timed sequence stopped with an error: ") + ex.what());
        } catch (...) {
            Log::Error("A timed sequence stopped with an unknown error");
        }
    }
}

void SequenceRunner::Tick() {
    // The count is taken once, so sequences started during the pass are left for the next Tick.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].dead || !Ready(entries[i])) continue;
        Resume(i);
    }
    Collect();
}

void SequenceRunner::Collect() {
    if (executing > 0) return;
    // Handles are gathered first and destroyed after the erase, so destructors that call the
    // runner find a consistent list. The remaining entries keep their order, which FindEntry's
    // binary search needs.
    std::vector<Sequence::Handle> finished;
    auto it = std::remove_if(entries.begin(), entries.end(), [&](Entry& e) {
        if (!e.dead) return false;
        finished.push_back(e.handle);
        return true;
    });
    entries.erase(it, entries.end());
    // Destroying a frame runs its locals' destructors, which may touch the runner again.
    for (auto handle : finished) handle.destroy();
}

}  // namespace gv
