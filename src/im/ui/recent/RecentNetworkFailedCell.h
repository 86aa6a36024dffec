#pragma once
// The bar at the top of the recent list while the device has no network: an icon, the
// "check your network settings" text and an arrow; a tap anywhere on it tells the delegate.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class RecentNetworkFailedCellDelegate {
 public:
  virtual ~RecentNetworkFailedCellDelegate() = default;
  virtual void networkFailedCellClick() = 0;
};

class RecentNetworkFailedCell : public plat::TableViewCell {
 public:
  static constexpr double kHeight = 44;

  static std::shared_ptr<RecentNetworkFailedCell> initWithStyle(Style style, std::string reuseIdentifier);
  RecentNetworkFailedCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "RecentNetworkFailedCell"; }

  void setDelegate(std::weak_ptr<RecentNetworkFailedCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void backgroundButtonClick();

  const std::shared_ptr<plat::Button>& backgroundButton() const { return button_; }
  const std::shared_ptr<plat::Label>& textLabelView() const { return label_; }

 private:
  void build();

  std::weak_ptr<RecentNetworkFailedCellDelegate> delegate_;
  std::shared_ptr<plat::Button> button_;
  std::shared_ptr<plat::Label> label_;
};
