/*
 * Keeps the sublayer tree and the records of keyed animations. A finite animation gets a timer
 * from AnimationCenter whose firing leads to finishAnimation, while an early removal goes through
 * removeAnimationForKey, which cancels that timer; both paths report to didStop. Taking in a
 * sublayer or a finite animation calls shared_from_this, so the layer must already be held by a
 * shared_ptr.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

#include "platform/ui/AnimationCenter.h"
#include "platform/ui/View.h"

namespace plat {

double LayerAnimation::totalDuration() const {
  // Counts of 0 and 1 both give one cycle; a delay of 0.5, duration 0.25, 3 repeats and
  // autoreverse take 0.5 + 0.25 * 3 * 2 = 2.
  const double cycles = repeatCount > 1 ? repeatCount : 1;
  return beginTime + duration * cycles * (autoreverses ? 2 : 1);
}

Layer::~Layer() {
  for (const auto& [key, id] : timers_)
    AnimationCenter::shared().cancel(id);
}

Rect Layer::frame() const {
  return view_ ? view_->frame() : frame_;
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) {
  insertSublayer(std::move(layer), sublayers_.size());
}

void Layer::insertSublayer(std::shared_ptr<Layer> layer, std::size_t index) {
  if (!layer || layer.get() == this) return;
  layer->removeFromSuperlayer();
  // The clamp comes after the removal: moving a layer to index 3 among three siblings lands at 2.
  sublayers_.insert(sublayers_.begin() + static_cast<long>(std::min(index, sublayers_.size())), layer);
  layer->superlayer_ = std::static_pointer_cast<Layer>(shared_from_this());
}

void Layer::removeFromSuperlayer() {
  auto parent = superlayer_.lock();
  if (!parent) return;
  // The parent's list may hold the last reference, so this one keeps the layer alive until
  // superlayer_ is reset.
  auto self = shared_from_this();
  auto& list = parent->sublayers_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == this; }),
             list.end());
  superlayer_.reset();
}

void Layer::addAnimation(LayerAnimation animation, const std::string& key) {
  removeAnimationForKey(key);
  const std::uint64_t serial = ++serial_;
  const bool finite = !animation.repeatsForever();
  const double total = animation.totalDuration();
  animations_[key] = {std::move(animation), serial};
  if (finite) {
    std::weak_ptr<Layer> weakSelf = std::static_pointer_cast<Layer>(shared_from_this());
    timers_[key] = AnimationCenter::shared().start(total, [weakSelf, key, serial] {
      if (auto self = weakSelf.lock()) self->finishAnimation(key, serial);
    });
  }
}

void Layer::finishAnimation(const std::string& key, std::uint64_t serial) {
  auto it = animations_.find(key);
  // A callback of an animation since replaced under this key carries an older serial and is
  // dropped.
  if (it == animations_.end() || it->second.second != serial) return;
  timers_.erase(key);
  auto didStop = it->second.first.didStop;
  if (it->second.first.removedOnCompletion) animations_.erase(it);
  if (didStop) didStop(true);
}

const LayerAnimation* Layer::animationForKey(const std::string& key) const {
  auto it = animations_.find(key);
  return it == animations_.end() ? nullptr : &it->second.first;
}

std::vector<std::string> Layer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : animations_)
    keys.push_back(k);
  return keys;
}

void Layer::removeAnimationForKey(const std::string& key) {
  auto it = animations_.find(key);
  if (it == animations_.end()) return;
  auto t = timers_.find(key);
  // A finished animation kept in the map has no timer left, so its removal does not call didStop
  // again.
  const bool running = t != timers_.end() || it->second.first.repeatsForever();
  if (t != timers_.end()) {
    AnimationCenter::shared().cancel(t->second);
    timers_.erase(t);
  }
  auto didStop = it->second.first.didStop;
  animations_.erase(it);
  if (didStop && running) didStop(false);
}

void Layer::removeAllAnimations() {
  for (const auto& key : animationKeys())
    removeAnimationForKey(key);
}

}  // namespace plat
