/*
 * Makes the toolbar and its two buttons and returns them as one value for the caller to keep. make
 * puts neither button on the bar; showItems does, according to whether deleting is allowed.
 * removalFailure does nothing at once but returns a handler to pass along with a removal request.
 */
#include "social/activity/ui/ActivityPhotoBrowserBar.h"

#include "platform/base/Error.h"
#include "platform/ui/Screen.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr double kBarHeight = 49;
constexpr double kHudSeconds = 1.5;

}  // namespace

ActivityPhotoBrowserBar ActivityPhotoBrowserBar::make(std::function<void()> save,
                                                      std::function<void()> remove, double itemWidth) {
  ActivityPhotoBrowserBar bar;
  const auto screen = plat::Screen::main().bounds();
  bar.toolbar = std::make_shared<plat::Toolbar>(
      activity_views::rect(0, screen.height() - kBarHeight, screen.width(), kBarHeight));
  bar.toolbar->setBarStyle(plat::Toolbar::BarStyle::BlackTranslucent);
  // The flexible width and top margin keep the bar full width and at the bottom when its parent is
  // resized.
  bar.toolbar->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  bar.saveItem = std::make_shared<plat::BarButtonItem>(
      plat::BarButtonItem::SystemItem::Save, [save = std::move(save)](plat::BarButtonItem&) { save(); });
  bar.deleteItem =
      std::make_shared<plat::BarButtonItem>(plat::BarButtonItem::SystemItem::Trash,
                                            [remove = std::move(remove)](plat::BarButtonItem&) { remove(); });
  if (itemWidth > 0) {
    bar.saveItem->setWidth(itemWidth);
    bar.deleteItem->setWidth(itemWidth);
  }
  return bar;
}

void ActivityPhotoBrowserBar::showItems(plat::Toolbar& toolbar, const plat::BarButtonItemPtr& saveItem,
                                        const plat::BarButtonItemPtr& deleteItem, bool mayDelete) {
  if (mayDelete) {
    auto space = std::make_shared<plat::BarButtonItem>(plat::BarButtonItem::SystemItem::FixedSpace);
    space->setWidth(10);
    // setItems takes the whole list, so a later call with another mayDelete replaces what was
    // shown.
    toolbar.setItems({deleteItem, space, saveItem});
  } else {
    toolbar.setItems({saveItem});
  }
}

std::function<void(const plat::Error&)> ActivityPhotoBrowserBar::removalFailure(
    std::shared_ptr<plat::View> view, std::function<void(bool)> complete) {
  // The handler owns the view and the callback, so both last until the handler itself is released.
  return [view = std::move(view), complete = std::move(complete)](const plat::Error& error) {
    // Hiding comes first because both calls address the same view; the other way round, the hide
    // could take the error message away.
    QYVToastHud::instance()->hide(true, view);
    QYVToastHud::instance()->show(true, ActivityComponentHelper::parseError(error), view, kHudSeconds);
    // `complete` may be empty.
    if (complete) complete(false);
  };
}
