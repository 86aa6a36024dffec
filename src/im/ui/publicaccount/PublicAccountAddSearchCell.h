#pragma once
// A row of the discovery page: round avatar, name, description and a follow button. A followed
// account's row has no button, and its texts take the button's room; a reused cell takes the
// state of its new row (setIsSubscribed after every draw). Taps on the avatar and the button
// report the account through their blocks.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/IPublicAccountInfo.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class PublicAccountAddSearchCell : public JWBaseTableViewCell {
 public:
  using Block = std::function<void(const IPublicAccountInfoPtr& info)>;
  // Spelled as the pages have always called it.
  static std::string identifer() { return "PublicAccountAddSearchCell"; }
  static double defaultHeight() { return 66; }
  static constexpr double kButtonWidth = 58;
  static constexpr double kButtonHeight = 32;

  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "PublicAccountAddSearchCell"; }
  void initSubViews() override;

  void drawPublicCellWithPublicInfo(const IPublicAccountInfoPtr& info);
  bool isSubscribed() const { return isSubscribed_; }
  // Yes takes the follow button out of the cell, no puts it back.
  void setIsSubscribed(bool isSubscribed);
  void setOnTapAvatarBlock(Block block) { onTapAvatarBlock_ = std::move(block); }
  void setOnPressFocusBlock(Block block) { onPressFocusBlock_ = std::move(block); }
  void tapAvatarAction();
  void pressFocusAction();

  const IPublicAccountInfoPtr& publicAccountInfo() const { return publicAccountInfo_; }
  const std::shared_ptr<CircleAvatarView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& publicTitleLabel() const { return publicTitleLabel_; }
  const std::shared_ptr<plat::Label>& publicDetailLabel() const { return publicDetailLabel_; }
  const std::shared_ptr<plat::Button>& focusButton() const { return focusButton_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

  void layoutSubviews() override;

 private:
  IPublicAccountInfoPtr publicAccountInfo_;
  std::shared_ptr<CircleAvatarView> avatarImageView_;
  std::shared_ptr<plat::Label> publicTitleLabel_;
  std::shared_ptr<plat::Label> publicDetailLabel_;
  // Owned also while it is out of the cell.
  std::shared_ptr<plat::Button> focusButton_;
  std::shared_ptr<plat::View> lineView_;
  bool isSubscribed_ = false;
  Block onTapAvatarBlock_;
  Block onPressFocusBlock_;
};
