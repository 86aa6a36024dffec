#pragma once
// An observation controller: one owner's block observations of other objects' keys, kept in one
// place. It keeps every object it observes alive until its observations of it are removed, and
// removes all of them in one call (unobserveAll, also on destruction). The blocks are called as
// the observed object's key-value observation calls them (on the thread that makes the change).
//
// A block that outlives the controller's owner should hold that owner weakly: the controller
// itself never holds the owner, so an object that observes through its own controller makes no
// cycle.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/KeyValueObserving.h"

namespace plat {

class KeyValueObservationController {
 public:
  KeyValueObservationController() = default;
  KeyValueObservationController(const KeyValueObservationController&) = delete;
  KeyValueObservationController& operator=(const KeyValueObservationController&) = delete;
  ~KeyValueObservationController() { unobserveAll(); }

  // Observes one key of the object; a null object is ignored.
  void observe(const std::shared_ptr<KeyValueObject>& object, std::string key, unsigned options,
               KeyValueObject::ObserverBlock block) {
    if (!object) return;
    observed_.push_back({object, key});
    object->addObserver(token_, std::move(key), options, std::move(block));
  }
  // Every observation of the object.
  void unobserve(const std::shared_ptr<KeyValueObject>& object) {
    if (!object) return;
    object->removeObserver(token_.get());
    std::erase_if(observed_, [&](const Entry& e) { return e.object == object; });
  }
  void unobserveAll() {
    auto observed = std::move(observed_);
    observed_.clear();
    for (const auto& entry : observed)
      entry.object->removeObserver(token_.get(), entry.key);
  }
  bool isObserving() const { return !observed_.empty(); }

 private:
  struct Entry {
    std::shared_ptr<KeyValueObject> object;
    std::string key;
  };
  // The identity the observations are registered under.
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
  std::vector<Entry> observed_;
};

}  // namespace plat
