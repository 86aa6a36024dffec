/*
 * Pairs the avatar view with the interface it reports taps through. A view is obtained from
 * initWithFrame, given its user by drawWithUserInfo and pointed at a listener by setDelegate;
 * until both of the latter are done, a tap has no effect.
 */
#pragma once
// One chosen user: a round avatar with the user's name under it; a tap on the avatar tells the
// delegate.

#include <memory>
#include <optional>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/SelectedUserCollention.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SelectedUserAvatarViewDelegate {
 public:
  virtual ~SelectedUserAvatarViewDelegate() = default;
  virtual void didClickedAvatar(const SelectedUserInfo& /*info*/) {}
};

class SelectedUserAvatarView : public plat::View {
 public:
  static std::shared_ptr<SelectedUserAvatarView> initWithFrame(plat::Rect frame);
  // Public for make_shared only: it leaves the subview pointers null, and drawWithUserInfo would
  // dereference a null avatar.
  explicit SelectedUserAvatarView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SelectedUserAvatarView"; }

  void drawWithUserInfo(const SelectedUserInfo& info);

  std::shared_ptr<SelectedUserAvatarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SelectedUserAvatarViewDelegate>& d) { delegate_ = d; }
  std::shared_ptr<CircleAvatarView> ivAvatar() const { return ivAvatar_; }
  std::shared_ptr<plat::Button> faceContentButton() const { return faceContentButton_; }
  std::shared_ptr<plat::Label> lbName() const { return lbName_; }
  const std::optional<SelectedUserInfo>& userInfo() const { return userInfo_; }

 private:
  void build();

  // Weak, so a parent that holds this view and is also its delegate does not form an ownership
  // cycle; once the delegate is gone, taps are dropped.
  std::weak_ptr<SelectedUserAvatarViewDelegate> delegate_;
  std::shared_ptr<CircleAvatarView> ivAvatar_;
  std::shared_ptr<plat::Button> faceContentButton_;
  std::shared_ptr<plat::Label> lbName_;
  // A copy, empty before the first drawWithUserInfo; later edits to the caller's object do not
  // reach it.
  std::optional<SelectedUserInfo> userInfo_;
};
