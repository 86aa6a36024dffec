/*
 * Keeps three things in step: the selected index, the appearance calls of the child controllers,
 * and the bar. Selections from code and from taps both go through switchTo, which swaps the views
 * and then updates the bar's selection, visibility and frame. The bar exists once loadView has
 * run, so code that can run earlier tests bar_ or isViewLoaded first. Status bar and rotation
 * questions go to the selected controller, with fixed defaults when there is none.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"

namespace plat {

TabBarController::TabBarController() = default;

// Loads the view first, since loadView is what creates bar_.
std::shared_ptr<TabBar> TabBarController::tabBar() {
  view();
  return bar_;
}

std::shared_ptr<NavigationController> TabBarController::moreNavigationController() {
  if (!more_) more_ = std::make_shared<NavigationController>();
  return more_;
}

void TabBarController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setAutoresizingMask(kFlexibleSize);
  // Set before layoutContent, which returns without doing anything until isViewLoaded holds.
  setView(v);
  bar_ = std::make_shared<TabBar>();
  v->addSubview(bar_);
  if (auto s = selectedViewController()) v->insertSubview(s->view(), 0);
  refreshBar();
  layoutContent();
}

// Hands the bar raw pointers to items that live in the controllers of tabs_, so it has to run
// again whenever tabs_ changes.
void TabBarController::refreshBar() {
  if (!bar_) return;
  std::vector<TabBarItem*> items;
  for (const auto& c : tabs_)
    items.push_back(&c->tabBarItem());
  // Weak, because the controller owns the bar and the bar keeps this callback: a strong pointer
  // would make a cycle.
  std::weak_ptr<ViewController> weakSelf = shared(static_cast<ViewController*>(this));
  bar_->setItems(items, [weakSelf](std::size_t i) {
    if (auto self = std::static_pointer_cast<TabBarController>(weakSelf.lock())) self->userSelect(i);
  });
  bar_->setSelectedIndex(selected_ == kNoSelection ? -1 : static_cast<long>(selected_));
  updateTabBarVisibility();
}

void TabBarController::layoutContent() {
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  // In a 320 by 568 view the bar's top is at 568 - 49 = 519, while the content keeps all 568
  // points and runs under it.
  bar_->setFrame({{0, b.height() - TabBar::kHeight}, {b.width(), TabBar::kHeight}});
  if (auto s = selectedViewController(); s && s->isViewLoaded()) s->view()->setFrame(b);
  view()->bringSubviewToFront(bar_);
}

void TabBarController::viewDidLayoutSubviews() {
  layoutContent();
}

void TabBarController::updateTabBarVisibility() {
  if (!bar_) return;
  bool hide = false;
  if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
    const auto& stack = nav->viewControllers();
    // Skips the root, whose own setting does not count; the test for empty keeps begin() + 1 from
    // passing the end.
    hide = std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                       [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
  }
  bar_->setHidden(hide);
}

void TabBarController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool) {
  auto old = selectedViewController();
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  for (const auto& c : tabs_) {
    if (std::find(controllers.begin(), controllers.end(), c) != controllers.end()) continue;
    c->willMoveToParentViewController(nullptr);
    // Only the controller on screen gets the disappearance calls, and they bracket the removal of
    // its view.
    if (c == old && onScreen) c->beginAppearanceTransition(false, false);
    if (c->isViewLoaded()) c->view()->removeFromSuperview();
    if (c == old && onScreen) c->endAppearanceTransition();
    c->removeFromParentViewController();
  }
  std::vector<ViewControllerPtr> next;
  for (auto& c : controllers) {
    // Null entries and repeats are dropped, so {a, a, null} gives one tab.
    if (!c || std::find(next.begin(), next.end(), c) != next.end()) continue;
    if (c->parentViewController() != this) {
      addChildViewController(c);
      c->didMoveToParentViewController(this);
    }
    next.push_back(c);
  }
  tabs_ = std::move(next);
  std::size_t index = 0;
  if (old) {
    auto it = std::find(tabs_.begin(), tabs_.end(), old);
    if (it != tabs_.end()) index = static_cast<std::size_t>(it - tabs_.begin());
  }
  // The old index refers to the old list; clearing it makes switchTo see no outgoing controller,
  // whose departure was handled above.
  selected_ = kNoSelection;
  // The bar still points at the items of the controllers just let go: give it the new ones
  // before a switch refreshes its buttons.
  refreshBar();
  if (!tabs_.empty()) {
    if (old && std::find(tabs_.begin(), tabs_.end(), old) != tabs_.end()) {
      // The old selection survived, perhaps at a new place, so its view stays and only the index
      // changes.
      selected_ = index;
    } else {
      switchTo(index);
    }
  }
  refreshBar();
}

ViewControllerPtr TabBarController::selectedViewController() const {
  // kNoSelection is the largest size_t, so the range test covers it too.
  return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
  if (index >= tabs_.size() || index == selected_) return;
  switchTo(index);
}

void TabBarController::setSelectedViewController(const ViewControllerPtr& controller) {
  auto it = std::find(tabs_.begin(), tabs_.end(), controller);
  if (it != tabs_.end()) setSelectedIndex(static_cast<std::size_t>(it - tabs_.begin()));
}

// Order matters: the old controller is told it will go before selected_ changes, and the end calls
// come once the views are swapped, outgoing first.
void TabBarController::switchTo(std::size_t index) {
  auto keep = weak_from_this().lock();
  auto from = selectedViewController();
  auto to = index < tabs_.size() ? tabs_[index] : nullptr;
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  if (to && isViewLoaded()) to->view();  // loaded before anyone hears of the change
  if (onScreen && from && from != to) from->beginAppearanceTransition(false, false);
  selected_ = index;
  if (isViewLoaded() && to) {
    auto tv = to->view();
    tv->setFrame(view()->bounds());
    tv->setAutoresizingMask(kFlexibleSize);
    view()->insertSubview(tv, 0);
  }
  if (onScreen && to && to != from) to->beginAppearanceTransition(true, false);
  if (from && from != to && from->isViewLoaded()) from->view()->removeFromSuperview();
  if (onScreen && from && from != to) from->endAppearanceTransition();
  if (onScreen && to && to != from) to->endAppearanceTransition();
  if (bar_) bar_->setSelectedIndex(static_cast<long>(index));
  updateTabBarVisibility();
  layoutContent();
}

void TabBarController::userSelect(std::size_t index) {
  if (index >= tabs_.size()) return;
  // Keeps the controller alive if a delegate callback drops the last outside reference.
  auto keep = weak_from_this().lock();
  auto target = tabs_[index];
  if (auto d = delegate(); d && !d->shouldSelectViewController(*this, *target)) return;
  if (index == selected_) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(target))
      nav->popToRootViewController(true);
  } else {
    switchTo(index);
  }
  if (auto d = delegate()) d->didSelectViewController(*this, *target);
}

std::vector<ViewControllerPtr> TabBarController::appearanceChildren() {
  if (auto s = selectedViewController()) return {s};
  return {};
}

bool TabBarController::prefersStatusBarHidden() const {
  auto s = selectedViewController();
  return s ? s->prefersStatusBarHidden() : false;
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const {
  auto s = selectedViewController();
  return s ? s->preferredStatusBarStyle() : StatusBarStyle::Default;
}

bool TabBarController::shouldAutorotate() const {
  auto s = selectedViewController();
  return s ? s->shouldAutorotate() : true;
}

unsigned TabBarController::supportedInterfaceOrientations() const {
  auto s = selectedViewController();
  return s ? s->supportedInterfaceOrientations() : kOrientationPortrait;
}

}  // namespace plat
