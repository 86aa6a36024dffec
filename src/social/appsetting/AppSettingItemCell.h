#pragma once
// A row of the settings page: the title at the left, then a red mark that grows with its text;
// at the right an arrow (navigation rows) or a value (value rows), and a spinner left of the
// value while the page measures or deletes caches. Styles: 0 navigation (arrow, no value),
// 1 plain (neither), 2 value (value, no arrow); another value leaves both as they were.

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AppSettingItemCell : public plat::TableViewCell {
 public:
  AppSettingItemCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "AppSettingItemCell"; }

  long cellStyle() const { return cellStyle_; }
  void setCellStyle(long style) {
    cellStyle_ = style;
    setNeedsLayout();
  }

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& rightLabel() const { return rightLabel_; }
  const std::shared_ptr<plat::ImageView>& arrowImageView() const { return arrowImageView_; }
  const std::shared_ptr<plat::ImageView>& tipView() const { return tipView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& loadingView() const { return loadingView_; }

  void layoutSubviews() override;

 private:
  long cellStyle_ = 0;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> rightLabel_;
  std::shared_ptr<plat::ImageView> arrowImageView_;
  std::shared_ptr<plat::ImageView> tipView_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::ActivityIndicatorView> loadingView_;
};
