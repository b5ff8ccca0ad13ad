#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zr {

/// A list of listeners called in the order they were added (a button's click, an input's edits).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener listener) { listeners.push_back(std::move(listener)); }
  void removeAllListeners() { listeners.clear(); }
  int listenerCount() const { return static_cast<int>(listeners.size()); }

  /// Calls every listener. A listener may add or remove listeners; this call still reaches the
  /// ones present when it began.
  void invoke(Args... args) const {
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& listener : snapshot) listener(args...);
  }

 private:
  std::vector<Listener> listeners;
};

}  // namespace zr
