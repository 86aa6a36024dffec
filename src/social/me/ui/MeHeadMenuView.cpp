/*
 * Rebuilds a row of item views from the header data and passes taps on to the owner.
 * createMenuItemsWIthDataArray clears the old views, sizes and places the new ones, then sets the
 * scrollable width. A tap travels from the item's clickBlock through clickMenuItem to
 * onClikcMenuItem, if that is set.
 */
#include "social/me/ui/MeHeadMenuView.h"

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "social/me/ui/MeComponentCommon.h"

MeHeadMenuView::MeHeadMenuView(plat::Rect frame) : plat::ScrollView(frame) {
  setBackgroundColor(MeComponentCommon::colorWithKey("me_headmenu_background_color"));
  setShowsHorizontalScrollIndicator(false);
  setBounces(true);
  setContentSize(frame.size);
  setScrollsToTop(false);
}

void MeHeadMenuView::createMenuItemsWIthDataArray(const std::vector<MeHeaderItemInfo>& items,
                                                  bool isHavePic) {
  if (items.empty()) {
    ZXU_LOG_INFO("菜单的个数为0，或返回数据错误");
    return;
  }
  // Iterates over a copy, because removing a view changes the list of subviews.
  for (const auto& view : std::vector<plat::ViewPtr>(subviews()))
    view->removeFromSuperview();
  items_.clear();
  const auto n = static_cast<double>(items.size());
  itemCount_ = static_cast<std::int64_t>(items.size());
  const double stripWidth = bounds().size.width;
  const double height = bounds().size.height;
  // Four plain items on a 320 point strip are (320 - 8) / 4 = 78 wide and start at 0, 80, 160 and
  // 240. Five are 60 wide each.
  const double width = isHavePic           ? kIconItemWidth
                       : items.size() >= 5 ? kNarrowItemWidth
                                           : (stripWidth - kItemGap * n) / n;
  const std::weak_ptr<MeHeadMenuView> weak = std::static_pointer_cast<MeHeadMenuView>(shared_from_this());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MeHeaderItemInfo& info = items[i];
    auto item = HeadMenuItem::initWithFrame({static_cast<double>(i) * (width + kItemGap), 0, width, height},
                                            isHavePic);
    const std::optional<std::string> icon =
        isHavePic ? CSDentry::getDownURLWithSession("", info.iconDentryid, "", kIconSize) : std::nullopt;
    item->drawWithImageUrl(icon, info.itemName, info.valueString, isHavePic);
    item->address = info.address;
    // The item data is copied because the caller's list may be gone by the tap; the strip is held
    // weakly, since it owns the items.
    item->clickBlock = [weak, info] {
      if (const auto strip = weak.lock()) strip->clickMenuItem(info);
    };
    item->setTag(static_cast<long>(i));
    items_.push_back(item);
    addSubview(item);
  }
  // Counts a gap after the last item too: five plain items give 5 * 62 = 310, four on a 320 strip
  // exactly 320.
  setContentSize({n * (width + kItemGap), height});
}

void MeHeadMenuView::clickMenuItem(const MeHeaderItemInfo& item) {
  if (onClikcMenuItem) onClikcMenuItem(item);
}
