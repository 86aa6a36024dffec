#pragma once
// The title row of a category on the Me page: the category's name at the left, vertically
// centred in a 16-point line.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MePageTitleCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "MePageTitleCell";

  explicit MePageTitleCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "MePageTitleCell"; }

  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::Label> titleLable_;
};
