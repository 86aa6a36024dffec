#pragma once
// A row of the mine screen: a top line, an icon, a title, a red dot (hidden until there is
// pending work), an arrow and a bottom line whose frame each row sets. The icon, title, dot and
// arrow sit on one centre line, that of the icon centred on the content view's height when the
// cell is made.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyTableViewCell : public plat::TableViewCell {
 public:
  explicit MyTableViewCell(std::string reuseIdentifier);
  std::string className() const override { return "MyTableViewCell"; }

  const std::shared_ptr<plat::ImageView>& separatorViewTop() const { return separatorViewTop_; }
  const std::shared_ptr<plat::ImageView>& discribeImage() const { return discribeImage_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& tishiImage() const { return tishiImage_; }
  const std::shared_ptr<plat::ImageView>& directImage() const { return directImage_; }
  const std::shared_ptr<plat::ImageView>& mySeparatorView() const { return mySeparatorView_; }

 private:
  void loadUI();

  std::shared_ptr<plat::ImageView> separatorViewTop_;
  std::shared_ptr<plat::ImageView> discribeImage_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> tishiImage_;
  std::shared_ptr<plat::ImageView> directImage_;
  std::shared_ptr<plat::ImageView> mySeparatorView_;
};
