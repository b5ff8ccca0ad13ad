/*
 * Keeps swipe handlers in an immutable list behind an atomic shared pointer. Subscribing and
 * unsubscribing publish an altered copy, while raising walks whichever list it loaded.
 */
#include "pixelui/SwipeEvent.h"

#include <algorithm>
#include <utility>

namespace zr {

SwipeEvent::SwipeEvent() : handlers(std::make_shared<const List>(List{Entry{0, [](SwipeData) {}}})) {}

template <class Change>
void SwipeEvent::update(Change change) {
  std::shared_ptr<const List> current = handlers.load();
  std::shared_ptr<const List> next;
  do {
    // A retry copies the list again and reruns change, so change must be repeatable; subscribe
    // therefore copies handler instead of moving it.
    auto copy = std::make_shared<List>(*current);
    change(*copy);
    next = std::move(copy);
  } while (!handlers.compareExchangeWeak(current, next));
}

SwipeEvent::SubscriptionId SwipeEvent::subscribe(Handler handler) {
  const SubscriptionId id = nextId.fetch_add(1);
  update([&](List& list) { list.push_back({id, handler}); });
  return id;
}

void SwipeEvent::unsubscribe(SubscriptionId id) {
  // Id 0 is the default handler, which stays for good.
  if (id == 0) return;
  update([id](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
}

void SwipeEvent::raise(SwipeData data) const {
  // Handlers added or removed during the walk count from the next raise.
  const std::shared_ptr<const List> snapshot = handlers.load();
  for (const Entry& e : *snapshot) e.handler(data);
}

int SwipeEvent::handlerCount() const { return static_cast<int>(handlers.load()->size()); }

}  // namespace zr
