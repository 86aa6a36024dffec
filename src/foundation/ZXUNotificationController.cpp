/*
 * Registers observations with a notification centre and keeps a record of each, in one map for
 * selectors and one for blocks, both keyed by notification name. A selector observation comes back
 * through receivedNotification(), which looks up the current selector and calls it on the owner; a
 * block observation goes from the centre straight to the block. The mutex guards both maps and is
 * held while registrations change, so the records and the centre's list move together. Destruction
 * ends whatever is still registered.
 */
#include "foundation/ZXUNotificationController.h"

namespace {

bool senderMatches(const plat::Value& wanted, const plat::Value& sender) {
  return wanted.isNull() || wanted == sender;
}

}  // namespace

std::shared_ptr<ZXUNotificationController> ZXUNotificationController::controllerWithObserver(
    std::weak_ptr<plat::Object> owner) {
  return std::make_shared<ZXUNotificationController>(std::move(owner));
}

ZXUNotificationController::ZXUNotificationController(std::weak_ptr<plat::Object> owner,
                                                     std::shared_ptr<plat::NotificationCenter> center)
    : owner_(std::move(owner)),
      center_(center ? std::move(center) : plat::NotificationCenter::defaultCenter()) {}

ZXUNotificationController::~ZXUNotificationController() {
  unobserveAll();
}

plat::Value ZXUNotificationController::notificationValue(const plat::Notification& notification) {
  return plat::Value::dictionary(
      {{"name", notification.name}, {"object", notification.object}, {"userInfo", notification.userInfo}});
}

void ZXUNotificationController::observeNotification(const std::string& name, const plat::Value& object,
                                                    const std::string& selector) {
  std::lock_guard lock(mutex_);
  // The map holds one selector observation per name, so the earlier registration has to go first;
  // left in place, it would make the owner's selector run twice for one notification.
  if (selectorInfos_.count(name) != 0) center_->removeObserver(this, name);
  ZXUNotificationInfo info;
  info.observer = owner_;
  info.name = name;
  info.object = object;
  info.selector = selector;
  selectorInfos_[name] = std::move(info);
  // The handler holds the controller weakly. A strong pointer kept by the centre would keep the
  // controller alive, and its destructor, which ends the observations, would not run.
  std::weak_ptr<ZXUNotificationController> weak = weak_from_this();
  center_->addObserver(shared_from_this(), name, [weak, object](const plat::Notification& notification) {
    if (!senderMatches(object, notification.object)) return;
    if (const auto self = weak.lock()) self->receivedNotification(notification);
  });
}

void ZXUNotificationController::observeNotification(const std::string& name, const plat::Value& object,
                                                    Block block) {
  observeNotification(name, object, std::move(block), plat::DispatchQueue::main());
}

void ZXUNotificationController::observeNotification(const std::string& name, const plat::Value& object,
                                                    Block block, plat::DispatchQueuePtr queue) {
  std::lock_guard lock(mutex_);
  if (const auto it = blockInfos_.find(name); it != blockInfos_.end())
    center_->removeObserver(it->second.token);
  ZXUNotificationInfo info;
  info.name = name;
  info.object = object;
  info.token = center_->addObserver(
      name,
      [object, block = std::move(block)](const plat::Notification& notification) {
        // The sender is compared here because the registration names only the notification. An
        // empty block is accepted and simply does nothing when the notification arrives.
        if (senderMatches(object, notification.object) && block) block(notification);
      },
      std::move(queue));
  blockInfos_[name] = std::move(info);
}

// Copies the selector under the lock and calls the owner after releasing it. The mutex is not
// recursive, so an owner that observes or unobserves from inside its selector would otherwise
// deadlock.
void ZXUNotificationController::receivedNotification(const plat::Notification& notification) {
  std::string selector;
  {
    std::lock_guard lock(mutex_);
    const auto it = selectorInfos_.find(notification.name);
    if (it == selectorInfos_.end() || it->second.selector.empty()) return;
    selector = it->second.selector;
  }
  // The strong pointer keeps the owner alive until its selector has returned.
  const auto owner = owner_.lock();
  if (!owner || !owner->respondsToSelector(selector)) return;
  owner->performSelector(selector, plat::Value(), notificationValue(notification));
}

void ZXUNotificationController::unobserveNotification(const std::string& name) {
  unobserveNotification(name, plat::Value());
}

// The two kinds compare senders differently. If a name is observed both ways for sender A, passing
// null ends the selector observation but leaves the block one, which needs A itself. A block
// observed without a sender is likewise left alone when A is passed.
void ZXUNotificationController::unobserveNotification(const std::string& name, const plat::Value& object) {
  std::lock_guard lock(mutex_);
  if (const auto it = selectorInfos_.find(name);
      it != selectorInfos_.end() && senderMatches(object, it->second.object)) {
    center_->removeObserver(this, name);
    selectorInfos_.erase(it);
  }
  if (const auto it = blockInfos_.find(name); it != blockInfos_.end() && it->second.object == object) {
    center_->removeObserver(it->second.token);
    blockInfos_.erase(it);
  }
}

// Also runs from the destructor, so it identifies the controller by its raw pointer:
// shared_from_this() no longer works once the last shared_ptr is gone. Calling it again finds
// empty maps.
void ZXUNotificationController::unobserveAll() {
  std::lock_guard lock(mutex_);
  center_->removeObserver(this);
  for (const auto& [name, info] : blockInfos_)
    center_->removeObserver(info.token);
  selectorInfos_.clear();
  blockInfos_.clear();
}

std::vector<ZXUNotificationInfo> ZXUNotificationController::selectorInfos() const {
  std::lock_guard lock(mutex_);
  std::vector<ZXUNotificationInfo> infos;
  for (const auto& [name, info] : selectorInfos_)
    infos.push_back(info);
  return infos;
}

std::vector<ZXUNotificationInfo> ZXUNotificationController::blockInfos() const {
  std::lock_guard lock(mutex_);
  std::vector<ZXUNotificationInfo> infos;
  for (const auto& [name, info] : blockInfos_)
    infos.push_back(info);
  return infos;
}

std::shared_ptr<ZXUNotificationController> ZXUNotificationObserving::notificationController() {
  std::lock_guard lock(mutex_);
  if (!controller_) {
    std::weak_ptr<plat::Object> owner;
    // The owner stays empty when this object is not a plat::Object or is not held by a shared_ptr
    // yet. Selector observations then have nobody to call, while block observations still work.
    if (auto* object = dynamic_cast<plat::Object*>(this)) owner = object->weak_from_this();
    controller_ = ZXUNotificationController::controllerWithObserver(std::move(owner));
  }
  return controller_;
}

void ZXUNotificationObserving::setNotificationController(
    std::shared_ptr<ZXUNotificationController> controller) {
  std::lock_guard lock(mutex_);
  // Drops this object's hold on the previous controller; if that was the last one, its
  // observations end. After setting null, the next notificationController() makes a new
  // controller.
  controller_ = std::move(controller);
}
