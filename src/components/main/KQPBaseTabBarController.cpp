/*
 * Keeps two views per tab, a dot and a draggable number badge, in vectors that run parallel to
 * viewControllers(). A view is made when its style is first asked for on a tab and is then hidden
 * and shown again rather than rebuilt. Showing a mark first hides both views of that tab, so a dot
 * and a number do not appear together. The overload that takes a controller looks up its tab and
 * goes on to the indexed one.
 */
#include "components/main/KQPBaseTabBarController.h"

#include <algorithm>

#include "components/main/KQPDraggableBadgeView.h"
#include "components/main/KQPMainConstants.h"
#include "platform/ui/TextMetrics.h"

void KQPBaseTabBarController::setBadgeValue(long value, std::size_t index, long style) {
  const auto& tabs = viewControllers();
  if (tabs.empty() || index >= tabs.size()) return;
  // The slots must match the tab count before they are indexed below; a changed count starts again
  // with null slots.
  if (dots_.size() != tabs.size()) dots_.assign(tabs.size(), nullptr);
  if (numbers_.size() != tabs.size()) numbers_.assign(tabs.size(), nullptr);
  auto bar = tabBar();
  if (style != 0 && !dots_[index]) {
    auto dot = std::make_shared<plat::ImageView>(plat::Rect{});
    dot->setUserInteractionEnabled(false);
    dot->setImage(KQPMImage::imageNamed("tabbar_notify.png"));
    dots_[index] = dot;
  } else if (style == 0 && !numbers_[index]) {
    numbers_[index] = KQPDraggableBadgeView::initWithParentView(bar);
  }
  const double w = bar->frame().size.width;
  const auto n = std::max<std::size_t>(1, bar->items().size());
  // The right edge of the tab: on a bar 320 wide with 4 items, index 1 gives 80 * 2 = 160, and the
  // dot starts at x 138. The count is at least 1, so a bar without items does not divide by zero.
  const double r = w / static_cast<double>(n) * static_cast<double>(index + 1);
  clearBadgeStatusAtIndex(index);
  if (style != 0) {
    const auto& dot = dots_[index];
    if (dot->superviewPtr() != bar.get()) bar->addSubview(dot);
    dot->setFrame({r - 22, 7, 10, 10});
    dot->setHidden(value < 1);
    return;
  }
  const auto& badge = numbers_[index];
  badge->setCurrentViewController(tabs[index]);
  badge->setCurrentTabBarController(std::static_pointer_cast<KQPBaseTabBarController>(shared_from_this()));
  // Must come before kqp_setNotifyNum, which hides the badge again when the value is below 1.
  badge->setHidden(false);
  badge->kqp_setNotifyNum(value);
  if (value != 0) {
    const double t = plat::TextMetrics::width(badge->badgeText().value_or(""),
                                              plat::Font::boldSystemFont(plat::Font::kSystemFontSize));
    // The badge lays itself out from the middle of its parent, hence the w / 2: with r 160, w 320
    // and a text 14 wide, x is -34.
    badge->setBadgePositionAdjustment({r - w / 2 - t - 20, -10});
  }
}

void KQPBaseTabBarController::clearBadgeStatusAtIndex(std::size_t index) {
  if (index < dots_.size() && dots_[index]) dots_[index]->setHidden(true);
  if (index < numbers_.size() && numbers_[index]) numbers_[index]->setHidden(true);
}

void KQPBaseTabBarController::clearBadgeStatus() {
  for (std::size_t i = 0; i < std::max(dots_.size(), numbers_.size()); ++i)
    clearBadgeStatusAtIndex(i);
}

void KQPBaseTabBarController::setBadgeValue(long value, const plat::ViewControllerPtr& controller) {
  if (!controller) return;
  // A controller inside a navigation controller is not itself a tab, so the search is for its
  // container; without a match nothing is shown.
  plat::ViewControllerPtr owner = controller->navigationController();
  if (!owner) owner = controller;
  const auto& tabs = viewControllers();
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == owner) return setBadgeValue(value, i, 0);
}

void KQPBaseTabBarController::selectViewController(const plat::ViewControllerPtr& controller) {
  if (!controller) return;
  const auto& tabs = viewControllers();
  std::size_t found = kNoSelection;
  for (std::size_t i = 0; i < tabs.size() && found == kNoSelection; ++i)
    if (tabs[i] == controller) found = i;
  // Stacks are searched only when no tab is the controller itself, so a direct match wins.
  for (std::size_t i = 0; i < tabs.size() && found == kNoSelection; ++i) {
    auto nav = std::dynamic_pointer_cast<plat::NavigationController>(tabs[i]);
    if (!nav) continue;
    for (const auto& c : nav->viewControllers())
      if (c == controller) found = i;
  }
  // Selecting the tab that is already selected is left out.
  if (found != kNoSelection && found != selectedIndex()) setSelectedIndex(found);
}

// With no selected tab, this and the two methods below answer with the plain view controller's
// defaults.
bool KQPBaseTabBarController::shouldAutorotate() const {
  auto selected = selectedViewController();
  return selected ? selected->shouldAutorotate() : plat::ViewController::shouldAutorotate();
}

unsigned KQPBaseTabBarController::supportedInterfaceOrientations() const {
  auto selected = selectedViewController();
  return selected ? selected->supportedInterfaceOrientations()
                  : plat::ViewController::supportedInterfaceOrientations();
}

plat::InterfaceOrientation KQPBaseTabBarController::preferredInterfaceOrientationForPresentation() const {
  auto selected = selectedViewController();
  return selected ? selected->preferredInterfaceOrientationForPresentation()
                  : plat::ViewController::preferredInterfaceOrientationForPresentation();
}
