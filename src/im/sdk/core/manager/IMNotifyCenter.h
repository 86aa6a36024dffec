#pragma once
// A weak list of observers and the queue every notification is delivered on (the main queue
// unless another is given). notifyServiceDelegate returns at once; the delivery runs later on
// the queue and calls every observer still alive then, in the order they were added. An
// exception thrown by one observer is logged and the others are still called.
//
// Adding and removing are safe from any thread, also while deliveries run. Observers whose
// operation has only the protocol's default body are called too, which does nothing.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"

// The typeless part: the list and the delivery.
class IMNotifyCenterBase {
 public:
  std::size_t delegateCount() const;
  const plat::DispatchQueuePtr& notifyQueue() const { return notifyQueue_; }

 protected:
  explicit IMNotifyCenterBase(plat::DispatchQueuePtr notifyQueue);

  // Adding twice keeps one entry.
  void add(std::weak_ptr<void> observer, const void* identity);
  void remove(const void* identity);
  void notify(std::function<void(void* observer)> perform);

 private:
  struct Entry {
    std::weak_ptr<void> observer;
    const void* identity;
  };
  struct State {
    std::mutex mutex;
    std::vector<Entry> responders;
  };
  // Made on first use: most centers (one per conversation) never have an observer.
  State& state() const;
  const std::shared_ptr<State>& sharedState() const;
  mutable std::once_flag stateMade_;
  mutable std::shared_ptr<State> state_;
  const plat::DispatchQueuePtr notifyQueue_;
};

template <class Observer>
class IMNotifyCenter : public IMNotifyCenterBase {
 public:
  IMNotifyCenter() : IMNotifyCenterBase(plat::DispatchQueue::main()) {}
  explicit IMNotifyCenter(plat::DispatchQueuePtr notifyQueue) : IMNotifyCenterBase(std::move(notifyQueue)) {}

  void addDelegate(const std::shared_ptr<Observer>& observer) {
    if (observer) add(std::weak_ptr<void>(observer), observer.get());
  }
  void removeDelegate(const Observer* observer) { remove(observer); }

  // Calls `perform` with each live observer on the notify queue.
  void notifyServiceDelegate(std::function<void(Observer& observer)> perform) {
    notify([perform = std::move(perform)](void* observer) { perform(*static_cast<Observer*>(observer)); });
  }
};
