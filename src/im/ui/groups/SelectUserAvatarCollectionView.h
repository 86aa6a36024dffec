#pragma once
// The footer strip of the multi-select contact pickers: one horizontally scrolling row of the
// chosen users' avatars and a Done button titled with the count. The k-th user (from 0) has the
// 38 by 38 avatar at x 10 + 48 k with the name under it, the two centred in the strip's height;
// the content is 48 n + 10 wide and scrolls to its end when it outgrows the panel. Every real
// addition or removal is posted once as the UI notification 3600 (`UI_NOTIFY_SELECTED_USERS_CHANGED`,
// the user as payload) and told once to the delegate; removing an absent user does nothing.
// Tapping an avatar removes that user.
//
// A picker that asks keepAboveKeyboard() has the strip, and with it the Done button, sit on the
// keyboard's top while the keyboard covers the bottom of the page, with the list over the strip
// ending at the strip's top; both go back when it hides.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/groups/SelectedUserAvatarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class SelectUserAvatarCollectionDelegate {
 public:
  virtual ~SelectUserAvatarCollectionDelegate() = default;
  virtual void didClickFinishedBtn(const std::shared_ptr<SelectedUserCollention>& /*collention*/) {}
  virtual void didChangeStateForInfo(const SelectedUserInfo& /*info*/, bool /*hasSelected*/) {}
};

class SelectUserAvatarCollectionView : public plat::View, public SelectedUserAvatarViewDelegate {
 public:
  static constexpr std::uint32_t UI_NOTIFY_SELECTED_USERS_CHANGED = 3600;
  static constexpr double kSlotWidth = 48;
  static constexpr double kAvatarSide = 38;
  static constexpr double kLeading = 10;
  static constexpr double kDoneAreaWidth = 68;
  // The chosen user's name under the avatar, inside the strip.
  static constexpr double kNameHeight = 14;
  static constexpr double kNameFontSize = 11;
  static constexpr const char* kDoneKey = "Common_msg_Done";

  static std::shared_ptr<SelectUserAvatarCollectionView> initWithFrame(
      plat::Rect frame, std::shared_ptr<SelectedUserCollention> initialSelectedUsers);
  explicit SelectUserAvatarCollectionView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SelectUserAvatarCollectionView"; }

  bool isHasOneUserAvatar(const SelectedUserInfo& info) const;
  // The caller passes only users not yet in the strip.
  void addOneUserAvatar(const SelectedUserInfo& info);
  void removeOneUserAvatar(const SelectedUserInfo& info);
  void didClickedAvatar(const SelectedUserInfo& info) override;

  // The strip's tag of a user's avatar view: the uid, or -1 for uid 0.
  static long getTagWithUid(std::uint64_t uid);
  // The avatar view of a chosen user; null when the user is not in the strip.
  std::shared_ptr<SelectedUserAvatarView> avatarViewForUid(std::uint64_t uid) const;

  std::shared_ptr<SelectedUserCollention> collention() const { return collention_; }
  std::shared_ptr<SelectUserAvatarCollectionDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SelectUserAvatarCollectionDelegate>& d) { delegate_ = d; }
  std::shared_ptr<plat::ScrollView> scrollPanel() const { return scrollPanel_; }
  std::shared_ptr<plat::Button> btnComplete() const { return btnComplete_; }
  std::shared_ptr<plat::View> topLineView() const { return topLineView_; }
  void layoutSubviews() override;

  // Follows the keyboard from now on (see above); `listAbove` is the view that ends at the
  // strip's top, both in the strip's superview.
  void keepAboveKeyboard(std::weak_ptr<plat::View> listAbove);

 private:
  void keyboardWillChangeFrame(const plat::Rect& keyboardEnd);
  void build(std::shared_ptr<SelectedUserCollention> selection);
  plat::Rect slotFrame(std::size_t k) const;
  void placeAvatar(const SelectedUserInfo& info, std::size_t slot);
  void updateForCount();
  void scrollToEndIfNeeded();
  void notifyToUI(const SelectedUserInfo& info, std::uint32_t dwTypeCode);

  std::shared_ptr<plat::ScrollView> scrollPanel_;
  std::shared_ptr<plat::Button> btnComplete_;
  std::shared_ptr<plat::View> topLineView_;
  std::shared_ptr<SelectedUserCollention> collention_;
  std::weak_ptr<SelectUserAvatarCollectionDelegate> delegate_;
  // Avatar views by uid: a tag lookup would also find the strip's other views.
  std::map<std::uint64_t, std::shared_ptr<SelectedUserAvatarView>> avatars_;
  std::weak_ptr<plat::View> listAbove_;
  bool followsKeyboard_ = false;
};
