#pragma once
// The model base: the responder of its own routines, with a list of observers (held weakly, in
// the order they were added). Every report of one of its routines reaches the model's own
// ApiRoutine first, then each observer (over a copy of the list taken then, so an observer
// removed during the delivery is still served this once), then, on a reported success only,
// saveCache. A success the model's own handler turns into a failure (setFailed) goes no further:
// the observers hear the failure at the next tick.
//
// Models are made with create or modelWithObserver, which run load; when the last owner lets go,
// the model's requests are cancelled (silently for it: it is going) and unload runs.
// Automatic cache loading is off, automatic saving on; loadCache, saveCache and clearCache are
// hooks.

#include <memory>
#include <vector>

#include "appframework/Message.h"

namespace appfw {

class Model : public MessageResponder, public std::enable_shared_from_this<Model> {
 public:
  ~Model() override;

  template <class M, class... Args>
  static std::shared_ptr<M> create(Args&&... args) {
    auto owned = std::make_unique<M>(std::forward<Args>(args)...);
    std::shared_ptr<M> model(owned.release(), [](M* m) {
      m->teardown();
      std::default_delete<M>()(m);
    });
    model->load();
    return model;
  }
  template <class M, class... Args>
  static std::shared_ptr<M> modelWithObserver(const std::shared_ptr<MessageResponder>& observer,
                                              Args&&... args) {
    auto model = create<M>(std::forward<Args>(args)...);
    model->addObserver(observer);
    return model;
  }

  void addObserver(const std::shared_ptr<MessageResponder>& observer);
  void removeObserver(const MessageResponder* observer);
  void removeAllObservers();
  // The observers still alive, in order.
  std::vector<std::shared_ptr<MessageResponder>> observers() const;

  // Cancels every queued or running request of this model.
  void cancelRequests();

  bool autoLoadCache() const { return autoLoadCache_; }
  bool autoSaveCache() const { return autoSaveCache_; }
  void setAutoSaveCache(bool on) { autoSaveCache_ = on; }

  virtual void load() {}
  virtual void unload() {}
  virtual void loadCache() {}
  virtual void saveCache() {}
  virtual void clearCache() {}

  bool respondsToApiRoutine() const override { return true; }
  void receiveMessage(Message& message) override;

 protected:
  Model() = default;

 private:
  void teardown();

  std::vector<std::weak_ptr<MessageResponder>> observers_;
  std::vector<const MessageResponder*> observerIds_;
  bool autoLoadCache_ = false;
  bool autoSaveCache_ = true;
};

}  // namespace appfw
