#pragma once
// A tab's mark (a red dot or a number) as components send it with "handler_badget_change_event",
// the interfaces between the badge provider and its listener, and the rule that turns a status
// into what the tab bar shows.

#include <memory>
#include <string>

#include "platform/base/Object.h"

class KQPBadgeStatus : public plat::Object {
 public:
  std::string className() const override { return "KQPBadgeStatus"; }

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  // 1: a dot; any other value: a number taken from `message`.
  unsigned type() const { return type_; }
  void setType(unsigned type) { type_ = type; }

 private:
  bool visible_ = false;
  std::string message_;
  unsigned type_ = 0;
};

using KQPBadgeStatusPtr = std::shared_ptr<KQPBadgeStatus>;

class KQPBadgeChangeListener {
 public:
  virtual ~KQPBadgeChangeListener() = default;
  virtual void onChange(const std::string& pageName, const KQPBadgeStatusPtr& status) = 0;
};

class KQPBadge {
 public:
  virtual ~KQPBadge() = default;
  // The page's current mark, null when none.
  virtual KQPBadgeStatusPtr queryBadge(const std::string& pageName) = 0;
  virtual void registerBadgeChange(const std::string& pageName,
                                   std::weak_ptr<KQPBadgeChangeListener> listener) = 0;
  virtual void unRegisterBadgeChange(const std::string& pageName,
                                     const std::weak_ptr<KQPBadgeChangeListener>& listener) = 0;
};

// What the tab bar is asked to show for a status: the value and style (1 dot, 0 number) of
// `setBadgeValue:atIndex:style:`.
struct KQPBadgeDisplay {
  long value = 0;
  long style = 0;
  friend bool operator==(const KQPBadgeDisplay&, const KQPBadgeDisplay&) = default;
};
KQPBadgeDisplay kqp_badgeDisplay(const KQPBadgeStatus& status);
