/*
 * Carries each report from the model's own handler to its observers and then to the cache hook,
 * and cancels the model's messages at teardown. Observers sit in two parallel vectors, a weak
 * pointer for delivery and an address for matching, so every change must touch both at the same
 * index.
 */
#include "appframework/Model.h"

namespace appfw {

Model::~Model() = default;

void Model::teardown() {
  // Our own requests die with us; no report can reach a model that is going.
  for (const auto& message : Message::queuedMessages())
    if (message->hasResponder(this)) {
      // Must come before cancel(): the message still runs its cancelled pass, but changeState then
      // finds no responder to lock.
      message->setResponder(nullptr);
      message->cancel();
    }
  unload();
}

void Model::addObserver(const std::shared_ptr<MessageResponder>& observer) {
  if (!observer) return;
  // A new observer can get the address of a dead one, so an expired entry does not count as a
  // duplicate.
  for (std::size_t i = 0; i < observerIds_.size(); ++i)
    if (observerIds_[i] == observer.get() && !observers_[i].expired()) return;
  observers_.push_back(observer);
  observerIds_.push_back(observer.get());
}

void Model::removeObserver(const MessageResponder* observer) {
  // Runs backwards so that an erase does not shift the indexes still to visit. Expired entries are
  // dropped on the way.
  for (std::size_t i = observerIds_.size(); i-- > 0;)
    if (observerIds_[i] == observer || observers_[i].expired()) {
      observerIds_.erase(observerIds_.begin() + static_cast<std::ptrdiff_t>(i));
      observers_.erase(observers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Model::removeAllObservers() {
  observers_.clear();
  observerIds_.clear();
}

std::vector<std::shared_ptr<MessageResponder>> Model::observers() const {
  std::vector<std::shared_ptr<MessageResponder>> alive;
  for (const auto& weak : observers_)
    if (auto observer = weak.lock()) alive.push_back(std::move(observer));
  return alive;
}

void Model::cancelRequests() {
  Message::cancelForResponder(this);
}

void Model::receiveMessage(Message& message) {
  // A handler may release the last outside owner; this reference delays teardown until the
  // delivery is over.
  const auto keep = shared_from_this();
  // The state being reported: handlers may still change the message's state while it is.
  const bool reportsSuccess = message.succeed();
  ApiRoutine(message);
  if (reportsSuccess && message.failureMarked()) return;
  for (const auto& observer : observers())
    observer->receiveMessage(message);
  // The mark is read again because an observer may have set it during the loop.
  if (reportsSuccess && !message.failureMarked() && autoSaveCache_) saveCache();
}

}  // namespace appfw
