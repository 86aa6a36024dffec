#pragma once
// A row of the side drawer's menu: icon, title, a badge with a count and a separator line; the
// title turns white and the icon takes its selected picture while the row is selected.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class LeftSideDrawerCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "LeftSideDrawerCell";
  static constexpr double kHeight = 48;

  explicit LeftSideDrawerCell(const std::string& reuseIdentifier);
  std::string className() const override { return "LeftSideDrawerCell"; }

  static double heightOfCell() { return kHeight; }
  // The cell of the nib "LeftSideDrawerCell" (registered at start-up), else one built in code.
  static std::shared_ptr<LeftSideDrawerCell> cellWithReuseIdentifier(const std::string& reuseIdentifier);
  static void registerNib();

  void setSelected(bool selected, bool animated) override;

  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<plat::Button>& remindBtn() const { return remindBtn_; }
  const std::shared_ptr<plat::ImageView>& separatorImageView() const { return separatorImageView_; }
  plat::Image iconImage;
  plat::Image iconSelectImage;

 private:
  void initUI();

  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<plat::Button> remindBtn_;
  std::shared_ptr<plat::ImageView> separatorImageView_;
};
