#pragma once
// Calls a kept callback through a copy of it. A tap in the search screens runs work that can
// replace or free the very callback being run: choosing a person reloads the results, which hands
// the tapped cell new callbacks; a host that closes its picker frees the search and its handlers.
// Run from the copy, the closure and what it captured stay alive until the call returns.

#include <utility>

template <class Callback, class... Args>
void callCopy(const Callback& callback, Args&&... args) {
  if (!callback) return;
  const Callback copy = callback;
  copy(std::forward<Args>(args)...);
}
