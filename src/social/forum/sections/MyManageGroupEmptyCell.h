#pragma once
// The empty row of the managed-sections list: a picture 60 points from the top on every screen
// and a centred tip of any number of lines under it.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyManageGroupEmptyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MyManageGroupEmptyCell";
  static constexpr const char* kImage = "mygroup_empty_cell_bg.png";
  static constexpr const char* kTipKey = "MyManagerGroupEmptyCell.tip";
  static constexpr const char* kTextColorKey = "forum_emptycells_textcolor";

  static std::shared_ptr<MyManageGroupEmptyCell> create(
      const std::string& reuseIdentifier = kReuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "MyManageGroupEmptyCell"; }

  void initSubViews();
  const std::shared_ptr<plat::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }

 private:
  std::shared_ptr<plat::ImageView> iconImageView_;
  std::shared_ptr<plat::Label> tipLabel_;
};
