#pragma once
// The category rows of the address books: AddrBookBaseCategoryInfo is one entry (icon, already
// localised title, the page a tap pushes, the remind mark) and AddrBookBaseCell its row: a 40-point
// round icon at (10, 5) with the remind mark at its top right, the title 10 points right of it,
// and a bottom hairline from x 60 drawn with the row's own background.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

struct AddrBookBaseCategoryInfo {
  bool bRemind = false;
  std::string iconName;
  std::string categoryName;
  // The class name of the page a tap pushes, and how to make one.
  std::string viewControllerClass;
  std::function<plat::ViewControllerPtr()> makeViewController;
};

class AddrBookBaseCell : public plat::TableViewCell {
 public:
  static double cellHeight() { return 50; }

  static std::shared_ptr<AddrBookBaseCell> create(const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "AddrBookBaseCell"; }

  const std::shared_ptr<CircleAvatarView>& categoryAvatar() const { return categoryAvatar_; }
  const std::shared_ptr<plat::ImageView>& remindView() const { return remindView_; }
  const std::shared_ptr<plat::Label>& categoryName() const { return categoryName_; }

  void layoutSubviews() override;
  void drawRect(const plat::Rect& rect) override;

 private:
  void build();

  std::shared_ptr<CircleAvatarView> categoryAvatar_;
  std::shared_ptr<plat::ImageView> remindView_;
  std::shared_ptr<plat::Label> categoryName_;
};
