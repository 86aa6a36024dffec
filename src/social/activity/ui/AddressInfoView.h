#pragma once
// A row of the activity pages: an icon on the left, a title, an arrow on the right. The owner
// sets the icon and title, hides the arrow when the row leads nowhere and adds its own tap.
// The arrow's x counts the row's own frame x in (so a row at x 5 ends its arrow 2 points before
// its right edge), and the title reaches 5 points under the arrow.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class AddressInfoView : public plat::View {
 public:
  static constexpr double kHeight = 31;
  static constexpr const char* kIconImage = "icon_organizer_addrress.png";
  static constexpr const char* kArrowImage = "icon_arrowright_grey.png";

  static std::shared_ptr<AddressInfoView> initWithFrame(const plat::Rect& frame);
  explicit AddressInfoView(const plat::Rect& frame);
  std::string className() const override { return "AddressInfoView"; }

  const std::shared_ptr<plat::ImageView>& addrImg() const { return addrImg_; }
  const std::shared_ptr<plat::Label>& title() const { return title_; }
  const std::shared_ptr<plat::ImageView>& arrowImg() const { return arrowImg_; }

 private:
  std::shared_ptr<plat::ImageView> addrImg_;
  std::shared_ptr<plat::Label> title_;
  std::shared_ptr<plat::ImageView> arrowImg_;
};
