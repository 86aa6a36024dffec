#pragma once
// The collapsible header of one friend group: an arrow (stowed or unfolded), the group's title
// and its member count. A tap toggles the arrow and tells the delegate; a 0.3-second long press
// offers the sub-group manager in the edit menu over the header.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class FriendListSectionHeaderViewDelegate {
 public:
  virtual ~FriendListSectionHeaderViewDelegate() = default;
  virtual void clickSectionHeader() {}
  virtual void clickSubgroup() {}
};

class FriendListSectionHeaderView : public plat::View {
 public:
  static constexpr double kHeight = 44;
  static constexpr const char* kMenuAction = "clickSubgroup";

  static std::shared_ptr<FriendListSectionHeaderView> create(plat::Rect frame);
  explicit FriendListSectionHeaderView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "FriendListSectionHeaderView"; }

  bool arrowStatus() const { return arrowStatus_; }
  void setArrowStatus(bool expanded);
  void setTitleWithName(const std::string& name, std::int64_t friendNum);
  void setDelegate(std::weak_ptr<FriendListSectionHeaderViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<plat::ImageView>& expandImageView() const { return expandImageView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& peopleNumLabel() const { return peopleNumLabel_; }

  bool canBecomeFirstResponder() const override { return true; }
  void layoutSubviews() override;
  void drawRect(const plat::Rect& rect) override;

 private:
  void build();
  void tapped();
  void showMenu();

  bool arrowStatus_ = false;
  std::weak_ptr<FriendListSectionHeaderViewDelegate> delegate_;
  std::shared_ptr<plat::ImageView> expandImageView_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> peopleNumLabel_;
  std::shared_ptr<plat::ImageView> peopleImage_;
};
