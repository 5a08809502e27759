#pragma once
// Event: a list of handlers called in the order they were added. Handlers may be added or
// removed while the event runs; the change takes effect from the next call.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gv {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    uint64_t AddListener(Handler handler) {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    void RemoveListener(uint64_t id) {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void RemoveAllListeners() { handlers.clear(); }
    // Replaces every handler by this one.
    uint64_t SetListener(Handler handler) {
        RemoveAllListeners();
        return AddListener(std::move(handler));
    }
    size_t ListenerCount() const { return handlers.size(); }
    void Invoke(Args... args) const {
        auto copy = handlers;
        for (auto& [id, handler] : copy) handler(args...);
    }

private:
    std::vector<std::pair<uint64_t, Handler>> handlers;
    uint64_t lastId = 0;
};

}  // namespace gv
