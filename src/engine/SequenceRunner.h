#pragma once
// SequenceRunner: the World's list of live timed sequences, resumed once per frame in the order
// they were started. Owners are components; a sequence never resumes after its owner is gone.

#include <cstdint>
#include <vector>

#include "engine/Sequence.h"

namespace gv {

class Component;
struct Time;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the sequence at once up to its first wait; returns its handle.
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    // Resumes every sequence whose wait is over (those started during this pass wait a frame).
    void Tick();
    // Frees the frames of stopped sequences; safe only when no sequence is executing.
    void Collect();
    size_t LiveCount() const;

    const Time& Clock() const { return time; }
    Component* OwnerOf(uint64_t id) const;
    uint64_t CurrentId() const { return current; }

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Sequence::Handle handle;
        bool dead;
    };
    bool Ready(const Entry& entry) const;
    void Resume(size_t index);
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    const Time& time;
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t current = 0;
    int executing = 0;
};

}  // namespace gv
