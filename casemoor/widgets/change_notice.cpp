/*
 * Keeps one process-wide listener list keyed by a running id. Each ChangeListener adds its
 * callback when built and removes it by id when destroyed. announceChange calls the callbacks in
 * list order.
 */
#include "widgets/change_notice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace casemoor {

namespace {

struct Listener {
    std::uint64_t id;
    std::function<void()> onChange;
};

std::vector<Listener>& listeners()
{
    static std::vector<Listener> all;
    return all;
}

std::uint64_t nextId()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

ChangeListener::ChangeListener(std::function<void()> onChange) : id_(nextId())
{
    listeners().push_back({id_, std::move(onChange)});
}

ChangeListener::~ChangeListener()
{
    std::erase_if(listeners(), [this](const Listener& l) { return l.id == id_; });
}

void announceChange()
{
    // A listener may end another one (close its window): each is looked up
    // again before it runs.
    std::vector<std::uint64_t> ids;
    // Ids are snapshotted first, so a listener subscribed during this announcement is first called
    // on the next one.
    for (const Listener& l : listeners())
        ids.push_back(l.id);
    for (const std::uint64_t id : ids) {
        const auto it =
            std::find_if(listeners().begin(), listeners().end(), [id](const Listener& l) { return l.id == id; });
        if (it != listeners().end()) {
            // The callback is copied out before it runs, because running it may erase or add
            // listeners and move the vector's elements.
            const std::function<void()> onChange = it->onChange;
            onChange();
        }
    }
}

} // namespace casemoor
