/*
 * Records scroll requests in one process-wide map keyed by view address, where a weak pointer
 * beside each entry tells a living view from a dead one. Nothing is scrolled.
 */
#include "platform/ui/TextViewScrolling.h"

#include <map>
#include <memory>

#include "platform/ui/TextView.h"

namespace plat {
namespace {

struct Requests {
  std::weak_ptr<const Object> view;
  std::size_t count = 0;
  Range last;
};

std::map<const TextView*, Requests>& table() {
  static std::map<const TextView*, Requests> requests;
  return requests;
}

// The entry of this view, not of an earlier view that lived at the same address.
Requests* find(const TextView& view) {
  auto& requests = table();
  const auto it = requests.find(&view);
  if (it == requests.end()) return nullptr;
  // A new view may reuse a dead one's address; dropping the stale entry makes its count start at
  // 0.
  if (it->second.view.expired()) {
    requests.erase(it);
    return nullptr;
  }
  return &it->second;
}

}  // namespace

void scrollRangeToVisible(TextView& view, Range range) {
  Requests* entry = find(view);
  if (!entry) {
    entry = &table()[&view];
    // The view must be owned by a shared_ptr, or this pointer is expired at once and the next
    // lookup discards the entry.
    entry->view = view.weak_from_this();
  }
  ++entry->count;
  entry->last = range;
}

std::size_t scrollRangeToVisibleCount(const TextView& view) {
  const Requests* entry = find(view);
  return entry ? entry->count : 0;
}

std::optional<Range> lastScrolledRange(const TextView& view) {
  const Requests* entry = find(view);
  return entry ? std::optional<Range>(entry->last) : std::nullopt;
}

}  // namespace plat
