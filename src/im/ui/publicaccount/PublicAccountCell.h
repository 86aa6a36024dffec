#pragma once
// One public account as a grid tile: avatar, name, verified badge, a "cancelled" status and a
// delete button. A long press asks its delegate to begin editing and starts shaking with the
// delete button shown; the delete button hands the account to the delegate. A reused tile
// always starts not editing.

#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class PublicAccountCell;

class PublicAccountCellDelegate {
 public:
  virtual ~PublicAccountCellDelegate() = default;
  virtual void beginEditingInCell(PublicAccountCell& /*cell*/, const IPublicAccountInfoPtr& /*info*/) {}
  virtual void deleteInCell(PublicAccountCell& /*cell*/, const IPublicAccountInfoPtr& /*info*/) {}
};

class PublicAccountCell : public plat::CollectionViewCell {
 public:
  static std::string identifier() { return "PublicAccountCell"; }
  static constexpr const char* kShakeAnimationKey = "shakeAnimation";

  explicit PublicAccountCell(plat::Rect frame = {});
  std::string className() const override { return "PublicAccountCell"; }

  void setDelegate(std::weak_ptr<PublicAccountCellDelegate> delegate) { delegate_ = std::move(delegate); }
  void drawCellWithPublicInfo(const IPublicAccountInfoPtr& info);
  void publicBeginEditing();
  void publicEndEditing();
  bool isEditing() const;
  void onLongPress(plat::GestureRecognizer& recognizer);
  void deleteAction();
  void prepareForReuse() override;

  const IPublicAccountInfoPtr& publicAccountInfo() const { return publicAccountInfo_; }
  const std::shared_ptr<CircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::ImageView>& authImageView() const { return authImageView_; }
  const std::shared_ptr<plat::Label>& publicStatusLabel() const { return publicStatusLabel_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }

  void layoutSubviews() override;

 private:
  void build();

  std::weak_ptr<PublicAccountCellDelegate> delegate_;
  IPublicAccountInfoPtr publicAccountInfo_;
  std::shared_ptr<CircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::ImageView> authImageView_;
  std::shared_ptr<plat::Label> publicStatusLabel_;
  std::shared_ptr<plat::Button> deleteButton_;
  bool built_ = false;
};

// A category header of the grid: a background picture and the category's name.
class PublicAccountReusableView : public plat::CollectionReusableView {
 public:
  static std::string identifier() { return "PublicAccountReusableView"; }

  explicit PublicAccountReusableView(plat::Rect frame = {});
  std::string className() const override { return "PublicAccountReusableView"; }

  void setCategoryName(const std::string& name) { categoryLabel_->setText(name); }
  void prepareForReuse() override { categoryLabel_->setText(""); }
  const std::shared_ptr<plat::ImageView>& backImageView() const { return backImageView_; }
  const std::shared_ptr<plat::Label>& categoryLabel() const { return categoryLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> backImageView_;
  std::shared_ptr<plat::Label> categoryLabel_;
};
