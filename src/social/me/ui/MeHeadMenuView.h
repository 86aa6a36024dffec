#pragma once
// The strip of header items under the Me page's header card: one HeadMenuItem per item, 2 points
// apart. Without icons up to four items share the strip's width; more, or items with icons, keep
// a fixed width and the strip scrolls sideways.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "social/me/sdk/MeModels.h"
#include "social/me/ui/HeadMenuItem.h"

class MeHeadMenuView : public plat::ScrollView {
 public:
  static constexpr double kIconItemWidth = 100;
  static constexpr double kNarrowItemWidth = 60;
  static constexpr double kItemGap = 2;
  static constexpr std::int64_t kIconSize = 120;

  explicit MeHeadMenuView(plat::Rect frame = {});
  std::string className() const override { return "MeHeadMenuView"; }

  // Replaces every item view; an empty list only logs and keeps the strip as it is.
  void createMenuItemsWIthDataArray(const std::vector<MeHeaderItemInfo>& items, bool isHavePic);
  void clickMenuItem(const MeHeaderItemInfo& item);

  const std::vector<std::shared_ptr<HeadMenuItem>>& items() const { return items_; }
  std::int64_t itemCount() const { return itemCount_; }

  std::function<void(const MeHeaderItemInfo& item)> onClikcMenuItem;

 private:
  std::vector<std::shared_ptr<HeadMenuItem>> items_;
  std::int64_t itemCount_ = 0;
};
