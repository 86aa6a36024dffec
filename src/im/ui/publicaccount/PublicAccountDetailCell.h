#pragma once
// A row of the detail page: a left text with a switch or an arrow, or the account's description
// over several lines. A description row is as high as its text at the screen's width less 20 in
// the 14-point system font, plus 26; every other row is 44.

#include <memory>
#include <string>

#include "im/ui/publicaccount/PublicAccountDetailCellViewModel.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

class PublicAccountDetailCell : public JWBaseTableViewCell {
 public:
  static std::string identifier() { return "PublicAccountDetailCell"; }
  static double cellHeightForViewModel(const PublicAccountDetailCellViewModel& viewModel);

  using JWBaseTableViewCell::JWBaseTableViewCell;
  std::string className() const override { return "PublicAccountDetailCell"; }
  void initSubViews() override;

  const PublicAccountDetailCellViewModel& viewModel() const { return viewModel_; }
  void setViewModel(PublicAccountDetailCellViewModel viewModel);
  void switchButtonChange();

  const std::shared_ptr<plat::Label>& leftLabel() const { return leftLabel_; }
  const std::shared_ptr<plat::Label>& descLabel() const { return descLabel_; }
  const std::shared_ptr<plat::Switch>& switchButton() const { return switchButton_; }
  const std::shared_ptr<plat::ImageView>& rightArrowImageView() const { return rightArrowImageView_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

  void layoutSubviews() override;

 private:
  PublicAccountDetailCellViewModel viewModel_;
  std::shared_ptr<plat::Label> leftLabel_;
  std::shared_ptr<plat::Label> descLabel_;
  std::shared_ptr<plat::Switch> switchButton_;
  std::shared_ptr<plat::ImageView> rightArrowImageView_;
  std::shared_ptr<plat::View> lineView_;
};
