#pragma once
// A four-column grid of chosen users' avatars with an add button after the last one (while there
// are at most 29 users). With S the screen width and W the grid's: gap g = (S - 320) / 3 + 10,
// margin m = (W - 236 - 3 g) / 2, cell k at (m + (k mod 4)(59 + g), (k div 4) 89 + (k div 4 + 1) g)
// sized 59 x 89. Avatar views are kept by uid, so no uid collides with the add button.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "im/ui/common/SelectedUserCollention.h"
#include "im/ui/groups/SelectedUserAvatarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class ManageUserAvatarCollectionDelegate {
 public:
  virtual ~ManageUserAvatarCollectionDelegate() = default;
  virtual void didClickedCollectionAvatar(const SelectedUserInfo& /*info*/) {}
  virtual void onClickUserAvatarButton(long /*tag*/) {}
};

class ManageUserAvatarCollectionView : public plat::View, public SelectedUserAvatarViewDelegate {
 public:
  static constexpr long kAddButtonTag = 11;
  static constexpr long kMaxUsersWithAddButton = 29;

  explicit ManageUserAvatarCollectionView(plat::Rect frame);
  std::string className() const override { return "ManageUserAvatarCollectionView"; }

  void drawWithSelectedUserCollection(const std::shared_ptr<SelectedUserCollention>& collention);
  static double heightForSelUserInfosCount(long count);
  // The frame of cell k in a grid of the given width.
  static plat::Rect cellFrame(long k, double gridWidth);

  void didClickedAvatar(const SelectedUserInfo& info) override;
  void layoutSubviews() override;

  std::shared_ptr<ManageUserAvatarCollectionDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<ManageUserAvatarCollectionDelegate>& d) { delegate_ = d; }
  std::shared_ptr<SelectedUserCollention> collention() const { return collention_; }
  std::shared_ptr<plat::Button> addButton() const { return addButton_; }
  std::shared_ptr<SelectedUserAvatarView> avatarViewForUid(std::uint64_t uid) const;

 private:
  static double gap();
  std::shared_ptr<SelectedUserAvatarView> addAvatar(const SelectedUserInfo& info, long k);

  std::weak_ptr<ManageUserAvatarCollectionDelegate> delegate_;
  std::shared_ptr<SelectedUserCollention> collention_;
  std::shared_ptr<plat::Button> addButton_;
  std::map<std::uint64_t, std::shared_ptr<SelectedUserAvatarView>> avatars_;
};
