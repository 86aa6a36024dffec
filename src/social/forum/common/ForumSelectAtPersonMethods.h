#pragma once
// Picking a person to mention through the IM contact picker, for the post editor and the comment
// input:
//
//   helper = ForumSelectAtPersonMethods::create();
//   helper->setDelegate(editor);
//   navigation->pushViewController(helper->getViewController(), true);
//
// The picker's choice comes back as the notification "ForumSelectAtResult" (the container event
// "event_ims_select_result", which the microblog and gift pickers share). Only a helper whose
// picker is on screen acts on it: it shows a busy HUD over the picker, looks the person up off
// the main thread, tells the delegate once with the display name (the uid's decimal text without
// one) and pops the picker. A failed look-up only hides the HUD. A choice posted from another
// thread is handled on the main queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class KQPPageUri;

class ForumSelectAtPersonDelegate {
 public:
  virtual ~ForumSelectAtPersonDelegate() = default;
  virtual void finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) = 0;
};

class ForumSelectAtPersonMethods : public plat::Object {
 public:
  static constexpr const char* kResultNotification = "ForumSelectAtResult";
  static constexpr const char* kIMComponentId = "zad.av.uvariz.ed";
  static constexpr const char* kTitleKey = "SectionMemberListViewController.AtTitle";
  // Finds the picker page of an address; the container's getPage by default.
  using PageProvider = std::function<plat::ViewControllerPtr(const std::shared_ptr<KQPPageUri>& uri)>;

  // init: observes the result notification until the helper goes.
  static std::shared_ptr<ForumSelectAtPersonMethods> create();
  ~ForumSelectAtPersonMethods() override;
  std::string className() const override { return "ForumSelectAtPersonMethods"; }

  // "cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=<the encoded title text>".
  static std::string pickerAddress();
  static void setPageProvider(PageProvider provider);

  // The picker page, kept as selectController; the caller pushes it.
  plat::ViewControllerPtr getViewController();
  void handleForumSelectPersonResult(const plat::Value& result);

  std::shared_ptr<ForumSelectAtPersonDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ForumSelectAtPersonDelegate>& delegate) { delegate_ = delegate; }
  const plat::ViewControllerPtr& selectController() const { return selectController_; }

  ForumSelectAtPersonMethods() = default;

 private:
  std::weak_ptr<ForumSelectAtPersonDelegate> delegate_;
  plat::ViewControllerPtr selectController_;
};
