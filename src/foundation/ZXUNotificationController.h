#pragma once
// Observes notifications of the notification centre on behalf of an owner and ends every
// observation when the owner goes: an object that derives from ZXUNotificationObserving holds
// its controller, so the controller (and with it each observation) lives exactly as long as the
// object.
//
// One controller keeps one observation per notification name and kind: observing a name again
// replaces the earlier observation of that kind, and unobserving a name forgets it, so the name
// can be observed afresh with another selector or block.
//
// Selector observations call the owner's selector (from its selector table) with the caller null
// and the notification as {"name", "object", "userInfo"}, on the posting thread; an owner that is
// gone, or no longer answers the selector, is skipped. Block observations run on their queue,
// the main queue by default. An observation limited to a sender ignores the name posted by any
// other sender.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"

// One observation. Two infos are the same when their names are.
struct ZXUNotificationInfo {
  std::weak_ptr<plat::Object> observer;   // the owner, for a selector observation
  plat::NotificationCenter::Token token;  // the centre's registration, for a block observation
  std::string name;
  plat::Value object;    // the sender it is limited to; null for any
  std::string selector;  // empty for a block observation

  friend bool operator==(const ZXUNotificationInfo& a, const ZXUNotificationInfo& b) {
    return a.name == b.name;
  }
};

class ZXUNotificationController : public std::enable_shared_from_this<ZXUNotificationController> {
 public:
  using Block = std::function<void(const plat::Notification& notification)>;

  static std::shared_ptr<ZXUNotificationController> controllerWithObserver(std::weak_ptr<plat::Object> owner);
  // Observes through `center` (the default centre when none is given). Must be held by a
  // shared_ptr before it observes anything.
  explicit ZXUNotificationController(std::weak_ptr<plat::Object> owner,
                                     std::shared_ptr<plat::NotificationCenter> center = nullptr);
  ~ZXUNotificationController();
  ZXUNotificationController(const ZXUNotificationController&) = delete;
  ZXUNotificationController& operator=(const ZXUNotificationController&) = delete;

  void observeNotification(const std::string& name, const plat::Value& object, const std::string& selector);
  void observeNotification(const std::string& name, const plat::Value& object, Block block);
  void observeNotification(const std::string& name, const plat::Value& object, Block block,
                           plat::DispatchQueuePtr queue);

  // What the centre calls for selector observations.
  void receivedNotification(const plat::Notification& notification);

  // Ends the selector observation of the name (any sender) and its block observation made
  // without a sender.
  void unobserveNotification(const std::string& name);
  // Ends the selector observation of the name when `object` is null or its sender, and the block
  // observation of the name made with this very sender (or, for null, without one).
  void unobserveNotification(const std::string& name, const plat::Value& object);
  void unobserveAll();

  std::weak_ptr<plat::Object> observer() const { return owner_; }
  std::vector<ZXUNotificationInfo> selectorInfos() const;
  std::vector<ZXUNotificationInfo> blockInfos() const;

  // The notification as selector observations receive it.
  static plat::Value notificationValue(const plat::Notification& notification);

 private:
  const std::weak_ptr<plat::Object> owner_;
  const std::shared_ptr<plat::NotificationCenter> center_;
  mutable std::mutex mutex_;
  std::map<std::string, ZXUNotificationInfo> selectorInfos_;
  std::map<std::string, ZXUNotificationInfo> blockInfos_;
};

// Gives a plat::Object its own controller, made on first request with the object as owner.
class ZXUNotificationObserving {
 public:
  std::shared_ptr<ZXUNotificationController> notificationController();
  void setNotificationController(std::shared_ptr<ZXUNotificationController> controller);

 protected:
  ZXUNotificationObserving() = default;
  virtual ~ZXUNotificationObserving() = default;

 private:
  std::mutex mutex_;
  std::shared_ptr<ZXUNotificationController> controller_;
};
