#include "foundation/categories/ZXUViewTag.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// The tags by view. An entry knows its view weakly: one whose view has gone is never answered
// (a new view at the same address is another object) and is dropped on a later write.
struct Entry {
  std::weak_ptr<const plat::Object> owner;
  std::string tag;
};

class TagTable {
 public:
  void set(const plat::View& view, std::optional<std::string> tag) {
    std::lock_guard lock(mutex_);
    if (!tag) {
      entries_.erase(&view);
      return;
    }
    std::weak_ptr<const plat::Object> owner = view.weak_from_this();
    if (owner.expired()) return;  // not held by a shared pointer: nothing to release it with
    entries_[&view] = {std::move(owner), std::move(*tag)};
    if (entries_.size() >= pruneAt_) prune();
  }

  std::optional<std::string> get(const plat::View& view) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(&view);
    if (it == entries_.end() || it->second.owner.lock().get() != static_cast<const plat::Object*>(&view))
      return std::nullopt;
    return it->second.tag;
  }

 private:
  void prune() {
    std::erase_if(entries_, [](const auto& item) { return item.second.owner.expired(); });
    pruneAt_ = std::max<std::size_t>(kMinimumPrune, entries_.size() * 2);
  }

  static constexpr std::size_t kMinimumPrune = 64;
  mutable std::mutex mutex_;
  std::unordered_map<const plat::View*, Entry> entries_;
  std::size_t pruneAt_ = kMinimumPrune;
};

TagTable& tags() {
  static TagTable table;
  return table;
}

}  // namespace

void zxu_setTagString(plat::View& view, std::optional<std::string> tag) {
  tags().set(view, std::move(tag));
}

std::optional<std::string> zxu_tagString(const plat::View& view) {
  return tags().get(view);
}

plat::ViewPtr zxu_viewWithTagString(const plat::View& view, const std::optional<std::string>& tag) {
  if (!tag) return nullptr;
  for (const auto& subview : view.subviews()) {
    if (zxu_tagString(*subview) == tag) return subview;
  }
  return nullptr;
}
