#pragma once
// The public-account pages the coordinator builds without knowing their classes: the class
// factory makes them by class name ("PublicAccountDetailViewController",
// "PublicAccountAddViewController"). A detail page is a view controller that also implements
// PublicAccountDetailPage, through which it gets its account; every page that does counts as a
// detail page on a navigation stack. Until the real pages are registered, placeholders that keep
// what they were given stand in.

#include <memory>

#include "im/ui/common/IPublicAccountInfo.h"
#include "im/ui/component/IMScreens.h"

class PublicAccountDetailPage {
 public:
  static constexpr const char* kClassName = "PublicAccountDetailViewController";
  virtual ~PublicAccountDetailPage() = default;
  // The account the page shows (the coordinator passes the subscribed copy when there is one).
  virtual void setPublicAccountInfo(const IPublicAccountInfoPtr& info) = 0;
  virtual IPublicAccountInfoPtr publicAccountInfo() const = 0;
};

class PublicAccountDetailPlaceholderViewController : public IMPlaceholderViewController,
                                                     public PublicAccountDetailPage {
 public:
  PublicAccountDetailPlaceholderViewController()
      : IMPlaceholderViewController(kClassName, plat::Value::dictionary()) {}
  void setPublicAccountInfo(const IPublicAccountInfoPtr& info) override { info_ = info; }
  IPublicAccountInfoPtr publicAccountInfo() const override { return info_; }

 private:
  IPublicAccountInfoPtr info_;
};
