#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "pixelui/SwipeData.h"
#include "platform/core/AtomicSharedPtr.h"

namespace zr {

/// A list of swipe handlers that can be changed from any thread. Each change swaps in a new
/// list with a compare-and-swap, so raising the event walks a snapshot without locking.
class SwipeEvent {
 public:
  using Handler = std::function<void(SwipeData)>;
  using SubscriptionId = std::uint64_t;

  /// Starts with one handler that does nothing, so raising never finds the list empty.
  SwipeEvent();
  SwipeEvent(const SwipeEvent&) = delete;
  SwipeEvent& operator=(const SwipeEvent&) = delete;

  /// Adds handler at the end of the list; the id removes it again.
  SubscriptionId subscribe(Handler handler);
  /// Removes the handler with this id; unknown ids are ignored.
  void unsubscribe(SubscriptionId id);
  /// Calls every handler synchronously, in subscription order.
  void raise(SwipeData data) const;
  /// Handlers in the list, the default one included.
  int handlerCount() const;

 private:
  struct Entry {
    SubscriptionId id = 0;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void update(Change change);

  AtomicSharedPtr<const List> handlers;
  std::atomic<SubscriptionId> nextId{1};
};

}  // namespace zr
