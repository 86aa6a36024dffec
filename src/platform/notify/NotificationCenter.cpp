/*
 * Keeps all observers in one list, in order of registration, and hands each notification to those
 * whose name matches. Posting copies the matching entries under the lock and calls them after
 * releasing it. Removal therefore does two things: it erases the entry and sets its removed flag,
 * which a call still waiting in a snapshot or on a queue checks before it runs the block.
 */
#include "platform/notify/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/base/SharedInstance.h"

namespace plat {

struct NotificationCenter::Observer {
  std::uint64_t id = 0;
  std::string name;
  Block block;
  DispatchQueuePtr queue;
  bool owned = false;
  std::weak_ptr<const void> owner;
  // Compared as a bare address and never dereferenced, so removal still works in the owner's
  // destructor, when the weak pointer can no longer be locked.
  const void* ownerIdentity = nullptr;
  // Atomic because call() reads it without the centre's lock.
  std::atomic<bool> removed{false};

  bool gone() const { return removed || (owned && owner.expired()); }
};

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenter() {
  return SharedInstance<NotificationCenter>::get();
}

void NotificationCenter::resetDefaultCenter() {
  SharedInstance<NotificationCenter>::reset();
}

void NotificationCenter::post(const std::string& name, const Value& object, const Value& userInfo) {
  post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::shared_ptr<Observer>> snapshot;
  {
    std::lock_guard lock(mutex_);
    // Entries whose owner has died are dropped here, at the next post; until then observerCount()
    // leaves them out.
    std::erase_if(observers_, [](const auto& o) { return o->gone(); });
    for (const auto& observer : observers_) {
      if (observer->name.empty() || observer->name == notification.name) snapshot.push_back(observer);
    }
  }
  for (const auto& observer : snapshot) {
    if (observer->queue) {
      // The notification is captured by copy, as the poster's reference may be gone when the queue
      // runs this.
      observer->queue->async([observer, notification] { call(observer, notification); });
    } else {
      call(observer, notification);
    }
  }
}

void NotificationCenter::call(const std::shared_ptr<Observer>& observer, const Notification& notification) {
  if (observer->removed) return;
  std::shared_ptr<const void> owner;
  if (observer->owned) {
    // The strong reference lasts until the block returns, so the owner cannot be destroyed halfway
    // through the call.
    owner = observer->owner.lock();
    if (!owner) return;
  }
  observer->block(notification);
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Block block,
                                                          DispatchQueuePtr queue) {
  auto observer = std::make_shared<Observer>();
  observer->name = name;
  observer->block = std::move(block);
  observer->queue = std::move(queue);
  std::lock_guard lock(mutex_);
  // Ids start at 1, which leaves 0 for the empty token that removeObserver() ignores.
  observer->id = nextId_++;
  observers_.push_back(observer);
  return Token(observer->id);
}

void NotificationCenter::addOwnedObserver(std::weak_ptr<const void> owner, const void* identity,
                                          const std::string& name, Block block, DispatchQueuePtr queue) {
  auto observer = std::make_shared<Observer>();
  observer->name = name;
  observer->block = std::move(block);
  observer->queue = std::move(queue);
  observer->owned = true;
  observer->owner = std::move(owner);
  observer->ownerIdentity = identity;
  std::lock_guard lock(mutex_);
  observer->id = nextId_++;
  observers_.push_back(observer);
}

void NotificationCenter::removeObserver(Token token) {
  if (!token) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const auto& o) {
    if (o->owned || o->id != token.id_) return false;
    o->removed = true;
    return true;
  });
}

void NotificationCenter::removeOwned(const void* identity, const std::string_view* name) {
  if (!identity) return;
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [&](const auto& o) {
    // A null name matches every observation of the owner, while an empty one matches just those
    // registered under the empty name.
    if (!o->owned || o->ownerIdentity != identity || (name && o->name != *name)) return false;
    o->removed = true;
    return true;
  });
}

std::size_t NotificationCenter::observerCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(observers_.begin(), observers_.end(), [](const auto& o) { return !o->gone(); }));
}

}  // namespace plat
