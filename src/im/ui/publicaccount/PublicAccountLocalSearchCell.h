#pragma once
// A row of the local search over the subscribed accounts: round avatar, name and the preview of
// the account's latest message. Without a preview the name moves down to the middle of the row.
// A tap on the avatar reports the account through onAvatarClick.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/common/IPublicAccountInfo.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/Label.h"

class PublicAccountLocalSearchCell : public JWBaseTableViewCell {
 public:
  static std::string identifier() { return "PublicAccountLocalSearchCell"; }
  static double defaultHeight() { return 57; }
  // The name's top with and without a preview below it.
  static constexpr double kNameTopWithMessage = 8;
  static constexpr double kNameTopAlone = 18;

  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "PublicAccountLocalSearchCell"; }
  void initSubViews() override;

  // Null leaves the texts empty and asks the avatar for an account without an address.
  void drawPublicCellWithPublicInfo(const IPublicAccountInfoPtr& info);
  void setOnAvatarClick(std::function<void(const IPublicAccountInfoPtr& info)> block) {
    onAvatarClick_ = std::move(block);
  }
  void onAvatarClick();

  const IPublicAccountInfoPtr& publicAccountInfo() const { return publicAccountInfo_; }
  const std::shared_ptr<CircleAvatarView>& publicAvatarView() const { return publicAvatarView_; }
  const std::shared_ptr<plat::Label>& publicNameLabel() const { return publicNameLabel_; }
  const std::shared_ptr<plat::Label>& publicMsgLabel() const { return publicMsgLabel_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

  void layoutSubviews() override;

 private:
  IPublicAccountInfoPtr publicAccountInfo_;
  std::shared_ptr<CircleAvatarView> publicAvatarView_;
  std::shared_ptr<plat::Label> publicNameLabel_;
  std::shared_ptr<plat::Label> publicMsgLabel_;
  std::shared_ptr<plat::View> lineView_;
  std::function<void(const IPublicAccountInfoPtr& info)> onAvatarClick_;
  double nameTop_ = kNameTopAlone;
};
