#pragma once
// The notification centre: named notifications with a sender object and user information,
// delivered to every observer of that name (an observer of the empty name sees every
// notification). Delivery is synchronous on the posting thread, or on the observer's queue when
// it gave one. Observers are called outside the centre's lock, from a snapshot taken when the
// notification was posted, so they may add and remove observers (also themselves) while called;
// an observer removed before its call is due is not called.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

namespace plat {

struct Notification {
  std::string name;
  Value object;
  Value userInfo;
};

class NotificationCenter {
 public:
  using Block = std::function<void(const Notification&)>;

  // Identifies one observation made without an owner.
  class Token {
   public:
    Token() = default;
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(Token, Token) = default;

   private:
    friend class NotificationCenter;
    explicit Token(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
  };

  static std::shared_ptr<NotificationCenter> defaultCenter();
  // Replaces the default centre with a fresh one, without observers.
  static void resetDefaultCenter();

  NotificationCenter() = default;
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  void post(const std::string& name, const Value& object = {}, const Value& userInfo = {});
  void post(const Notification& notification);

  // Observes until removeObserver(token).
  Token addObserver(const std::string& name, Block block, DispatchQueuePtr queue = nullptr);

  // Observes until the owner is destroyed or removeObserver(owner[, name]); the owner is held
  // weakly, and kept alive for the length of each call.
  template <class T>
  void addObserver(const std::shared_ptr<T>& owner, const std::string& name, Block block,
                   DispatchQueuePtr queue = nullptr) {
    addOwnedObserver(std::weak_ptr<const void>(owner), identity(owner.get()), name, std::move(block),
                     std::move(queue));
  }

  void removeObserver(Token token);
  // Every observation of the owner, or only those of one name. Callable from the owner's
  // destructor.
  template <class T>
  void removeObserver(const T* owner) {
    removeOwned(identity(owner), nullptr);
  }
  template <class T>
  void removeObserver(const T* owner, std::string_view name) {
    removeOwned(identity(owner), &name);
  }
  template <class T>
  void removeObserver(const std::shared_ptr<T>& owner) {
    removeObserver(owner.get());
  }
  template <class T>
  void removeObserver(const std::shared_ptr<T>& owner, std::string_view name) {
    removeObserver(owner.get(), name);
  }

  // Observations currently registered (owners that went away not counted).
  std::size_t observerCount() const;

 private:
  struct Observer;

  // The address of the whole object, so one owner seen through different bases is one owner.
  template <class T>
  static const void* identity(const T* p) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const void*>(p);
    } else {
      return static_cast<const void*>(p);
    }
  }

  void addOwnedObserver(std::weak_ptr<const void> owner, const void* identity, const std::string& name,
                        Block block, DispatchQueuePtr queue);
  void removeOwned(const void* identity, const std::string_view* name);
  static void call(const std::shared_ptr<Observer>& observer, const Notification& notification);

  mutable std::mutex mutex_;
  std::uint64_t nextId_ = 1;
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace plat
