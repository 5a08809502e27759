/*
 * Each awaiter suspends a sequence by writing a wait record into its promise: the kind, what ends
 * the wait, and the frame in which it began. Deadlines are computed from the runner's clock at the
 * moment of suspension, so the promise's runner must be set before the first wait.
 */
#include "engine/Sequence.h"

#include "engine/SequenceRunner.h"
#include "engine/Time.h"

namespace gv {

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    // Resetting the record drops any deadline, predicate or child left by the previous wait.
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::Frame;
    p.wait.frame = p.runner->Clock().frameCount;
}

void Seconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::GameTime;
    p.wait.until = p.runner->Clock().time + seconds;
    p.wait.frame = p.runner->Clock().frameCount;
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::RealTime;
    p.wait.until = p.runner->Clock().realtimeSinceStartup + seconds;
    p.wait.frame = p.runner->Clock().frameCount;
}

void Until::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::Until;
    // The predicate is moved out, so one awaiter object serves a single wait.
    p.wait.predicate = std::move(predicate);
    p.wait.frame = p.runner->Clock().frameCount;
}

void While::await_suspend(Sequence::Handle h) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::While;
    p.wait.predicate = std::move(predicate);
    p.wait.frame = p.runner->Clock().frameCount;
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    SequenceRunner* runner = p.runner;
    // The child gets the owner of the sequence currently running, and the wait is recorded only if
    // it is still running after Start.
    SequenceHandle started = runner->Start(runner->OwnerOf(runner->CurrentId()), std::move(child));
    if (!runner->IsRunning(started)) return false;  // finished at once: continue without waiting
    p.wait = {};
    p.wait.kind = SequenceWait::Kind::Child;
    p.wait.child = started.id;
    p.wait.frame = runner->Clock().frameCount;
    return true;
}

}  // namespace gv
