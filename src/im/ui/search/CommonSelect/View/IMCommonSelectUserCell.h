#pragma once
// A recent person of the contact picker: the user's avatar and name and, in multiple choice, a
// check box on the right that follows the row's state (chosen, fixed in grey, not chosen).

#include "im/ui/search/CommonSelect/View/IMCommonSelectAvatarCell.h"
#include "platform/ui/Button.h"

class IMCommonSelectUserCell : public IMCommonSelectAvatarCell {
 public:
  static constexpr const char* kIdentifier = "IMCommonSelectUserCell";
  static constexpr double kCheckBoxSide = 23;
  static std::string identifier() { return kIdentifier; }

  explicit IMCommonSelectUserCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : IMCommonSelectAvatarCell(style, std::move(reuseIdentifier), 60) {}
  std::string className() const override { return "IMCommonSelectUserCell"; }

  void initSubViews() override;
  void layoutSubviews() override;
  const std::shared_ptr<IMCommonSelectUserCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMCommonSelectUserCellViewModel> viewModel);

  const Tap& onRightCheckBoxButtonClick() const { return onRightCheckBoxButtonClick_; }
  void setOnRightCheckBoxButtonClick(Tap tap) { onRightCheckBoxButtonClick_ = std::move(tap); }
  const std::shared_ptr<plat::Button>& rightCheckBoxButton() const { return rightCheckBoxButton_; }

 private:
  void showStatus(long status);

  std::shared_ptr<IMCommonSelectUserCellViewModel> viewModel_;
  std::shared_ptr<plat::Button> rightCheckBoxButton_;
  Tap onRightCheckBoxButtonClick_;
};
