#include "social/lottery/ui/LTPageSupport.h"

#include "container/KQPSkin.h"
#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVPullToRefresh.h"

namespace lt_ui {

plat::Color pageBackgroundColor() {
  return qyv_colorWith8BitRed(234, 233, 231);
}

void setBackItem(plat::ViewController& page) {
  qyv_setLeftBarButtonItemWithImage(page, KQPSkin::imageNamed("navigationbar_backitem_image.png"),
                                    plat::Image());
}

std::shared_ptr<plat::Label> emptyFooterLabel(double width, const std::string& textKey) {
  auto made = std::make_shared<plat::Label>(plat::Rect{0, 0, width, 45});
  made->setTextAlignment(plat::TextAlignment::Center);
  made->setBackgroundColor(plat::Color::clearColor());
  made->setNumberOfLines(3);
  made->setTextColor(color("list_no_data"));
  made->setText(LTUtil::localizedString(textKey));
  return made;
}

void removeRefreshControl(plat::TableView& table) {
  if (const auto control = PullToRefresh::refreshControl(table)) {
    control->removeFromSuperview();
    PullToRefresh::setRefreshControl(table, nullptr);
  }
}

}  // namespace lt_ui
