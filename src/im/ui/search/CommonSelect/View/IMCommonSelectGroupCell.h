#pragma once
// A row of the group picker page: the group's avatar and name; a department group shows the
// organisation icon beside the avatar and its name starts after it.

#include "im/ui/search/CommonSelect/View/IMCommonSelectAvatarCell.h"
#include "platform/ui/ImageView.h"

class IMCommonSelectGroupCell : public IMCommonSelectAvatarCell {
 public:
  static constexpr const char* kIdentifier = "IMCommonSelectGroupCell";
  static constexpr const char* kDeptIconName = "chat_list_icon_organization.png";
  static constexpr double kDeptIconSide = 17;
  static constexpr double kDeptTitleOffset = 33;
  static std::string identifier() { return kIdentifier; }

  explicit IMCommonSelectGroupCell(Style style = Style::Default, std::string reuseIdentifier = kIdentifier)
      : IMCommonSelectAvatarCell(style, std::move(reuseIdentifier), 60) {}
  std::string className() const override { return "IMCommonSelectGroupCell"; }

  void initSubViews() override;
  void layoutSubviews() override;
  const std::shared_ptr<IMCommonSelectGroupCellViewModel>& viewModel() const { return viewModel_; }
  void setViewModel(std::shared_ptr<IMCommonSelectGroupCellViewModel> viewModel);
  const std::shared_ptr<plat::ImageView>& deptGroupIcon() const { return deptGroupIcon_; }

 protected:
  double titleX() const override;

 private:
  std::shared_ptr<IMCommonSelectGroupCellViewModel> viewModel_;
  std::shared_ptr<plat::ImageView> deptGroupIcon_;
};
