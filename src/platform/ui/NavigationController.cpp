#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/AnimationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIHooks.h"

namespace plat {

NavigationController::NavigationController(ViewControllerPtr root) {
  if (root) {
    addChildViewController(root);
    stack_.push_back(root);
    root->didMoveToParentViewController(this);
  }
}

NavigationController::~NavigationController() {
  if (transition_) AnimationCenter::shared().cancel(transition_);
}

ViewControllerPtr NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  auto presented = top->presentedViewController();
  return presented ? presented : top;
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
  view();
  return bar_;
}

std::shared_ptr<ScreenEdgePanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
  view();
  return popGesture_;
}

void NavigationController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setAutoresizingMask(kFlexibleSize);
  setView(v);
  bar_ = std::make_shared<NavigationBar>();
  v->addSubview(bar_);
  popGesture_ = std::make_shared<ScreenEdgePanGestureRecognizer>();
  popGesture_->setEdges(kRectEdgeLeft);
  std::weak_ptr<ViewController> weakSelf = shared(static_cast<ViewController*>(this));
  popGesture_->addTarget([weakSelf](GestureRecognizer& g) {
    if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock())) {
      self->handleEdgePan(static_cast<ScreenEdgePanGestureRecognizer&>(g));
    }
  });
  v->addGestureRecognizer(popGesture_);
  if (auto top = topViewController()) {
    auto tv = top->view();
    v->insertSubview(tv, 0);
  }
  layoutContent();
  updateBar();
  // The bar stands just under the status bar: when the status bar shows or hides after the last
  // layout (a full-screen page gone, whose status bar comes back later), the bar moves with it.
  NotificationCenter::defaultCenter()->addObserver(
      shared(static_cast<ViewController*>(this)), kApplicationDidChangeStatusBarFrameNotification,
      [weakSelf](const Notification&) {
        if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock()))
          self->layoutContent();
      });
}

void NavigationController::layoutContent() {
  if (!isViewLoaded()) return;
  const Rect b = view()->bounds();
  const double statusBar = Application::shared().isStatusBarHidden() ? 0 : Application::kStatusBarHeight;
  bar_->setFrame({{0, statusBar}, {b.width(), bar_->barHeight()}});
  bar_->setHidden(barHidden_);
  for (const auto& c : stack_) {
    if (c->isViewLoaded() && c->view()->superviewPtr() == view().get()) c->view()->setFrame(b);
  }
  view()->bringSubviewToFront(bar_);
}

void NavigationController::viewDidLayoutSubviews() {
  layoutContent();
}

void NavigationController::updateBar() {
  if (!bar_) return;
  ViewController* top = stack_.empty() ? nullptr : stack_.back().get();
  ViewController* previous = stack_.size() >= 2 ? stack_[stack_.size() - 2].get() : nullptr;
  std::weak_ptr<ViewController> weakSelf = shared(static_cast<ViewController*>(this));
  if (top) {
    std::weak_ptr<View> weakBar = bar_;
    top->navigationItem().setChangeHandler([weakBar] {
      if (auto b = weakBar.lock()) b->setNeedsLayout();
    });
  }
  bar_->show(top ? &top->navigationItem() : nullptr, previous ? &previous->navigationItem() : nullptr,
             [weakSelf] {
               if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock()))
                 self->popViewController(true);
             });
  if (auto tab = tabBarController()) tab->updateTabBarVisibility();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  // A bounded log: a long-running app pushes and pops without end.
  if (barChanges_.size() >= kBarChangeLog) barChanges_.erase(barChanges_.begin());
  barChanges_.push_back({hidden, animated});
  barHidden_ = hidden;
  if (bar_) bar_->setHidden(hidden);
}

void NavigationController::finishTransition() {
  if (transition_) AnimationCenter::shared().finishNow(transition_);
}

void NavigationController::show(const ViewControllerPtr& from, const ViewControllerPtr& to,
                                std::vector<ViewControllerPtr> removed, std::vector<ViewControllerPtr> added,
                                bool animated) {
  auto keep = weak_from_this().lock();
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  animated = animated && onScreen && View::areAnimationsEnabled();
  if (to && isViewLoaded()) to->view();  // loaded before anyone hears of the change
  if (to) {
    if (auto d = delegate()) d->willShowViewController(*this, *to, animated);
  }
  if (onScreen && from && from != to) from->beginAppearanceTransition(false, animated);
  if (isViewLoaded() && to) {
    auto tv = to->view();
    tv->setFrame(view()->bounds());
    tv->setAutoresizingMask(kFlexibleSize);
    if (tv->superviewPtr() != view().get()) view()->insertSubview(tv, view()->subviews().size());
  }
  if (onScreen && to && to != from) to->beginAppearanceTransition(true, animated);
  updateBar();
  if (isViewLoaded()) layoutContent();
  std::weak_ptr<ViewController> weakSelf = shared(static_cast<ViewController*>(this));
  auto finish = [weakSelf, from, to, removed = std::move(removed), added = std::move(added), onScreen,
                 animated] {
    auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock());
    if (self) self->transition_ = 0;
    // Only the top controller's view stays in the hierarchy.
    if (from && from != to && from->isViewLoaded()) from->view()->removeFromSuperview();
    if (onScreen && from && from != to) from->endAppearanceTransition();
    if (onScreen && to && to != from) to->endAppearanceTransition();
    for (const auto& c : removed) {
      if (c->isViewLoaded() && c != to) c->view()->removeFromSuperview();
      c->removeFromParentViewController();
      c->setMovingFromParent(false);
    }
    for (const auto& c : added) {
      if (self) c->didMoveToParentViewController(self.get());
      c->setMovingToParent(false);
    }
    if (self && to) {
      if (auto d = self->delegate()) d->didShowViewController(*self, *to, animated);
    }
  };
  if (animated) {
    transition_ = AnimationCenter::shared().start(kTransitionDuration, std::move(finish));
  } else {
    finish();
  }
}

void NavigationController::leaveStack(const std::vector<ViewControllerPtr>& removed) {
  // Told they are leaving; those still sliding away reach this controller no more.
  for (const auto& c : removed)
    if (c->parent().get() == this) c->setLeftNavigationStack(true);
}

void NavigationController::pushViewController(ViewControllerPtr controller, bool animated) {
  if (!controller) return;
  if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) {
    std::fprintf(stderr, "NavigationController: %s is already in the stack; not pushed\n",
                 controller->className().c_str());
    return;
  }
  if (!UIHooks::shared().willPush(*this, *controller, animated)) return;
  finishTransition();
  auto from = topViewController();
  addChildViewController(controller);
  controller->setLeftNavigationStack(false);
  controller->setMovingToParent(true);
  stack_.push_back(controller);
  show(from, controller, {}, {controller}, animated);
}

ViewControllerPtr NavigationController::popViewController(bool animated) {
  finishTransition();
  if (stack_.size() < 2) return nullptr;
  auto top = stack_.back();
  stack_.pop_back();
  top->willMoveToParentViewController(nullptr);
  top->setMovingFromParent(true);
  show(top, stack_.back(), {top}, {}, animated);
  leaveStack({top});
  return top;
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewControllerPtr& controller,
                                                                         bool animated) {
  finishTransition();
  auto it = std::find(stack_.begin(), stack_.end(), controller);
  if (it == stack_.end() || it + 1 == stack_.end()) return {};
  std::vector<ViewControllerPtr> removed(it + 1, stack_.end());
  auto from = stack_.back();
  stack_.erase(it + 1, stack_.end());
  for (const auto& c : removed) {
    c->willMoveToParentViewController(nullptr);
    c->setMovingFromParent(true);
  }
  show(from, controller, removed, {}, animated);
  leaveStack(removed);
  return removed;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewController(bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated) {
  finishTransition();
  // Drop nulls and repeats.
  std::vector<ViewControllerPtr> next;
  for (auto& c : controllers) {
    if (c && std::find(next.begin(), next.end(), c) == next.end()) next.push_back(c);
  }
  auto from = topViewController();
  std::vector<ViewControllerPtr> removed, added;
  for (const auto& c : stack_) {
    if (std::find(next.begin(), next.end(), c) == next.end()) {
      c->willMoveToParentViewController(nullptr);
      c->setMovingFromParent(c == from);
      removed.push_back(c);
    }
  }
  for (const auto& c : next) {
    if (std::find(stack_.begin(), stack_.end(), c) == stack_.end()) {
      addChildViewController(c);
      c->setLeftNavigationStack(false);
      added.push_back(c);
    }
  }
  stack_ = next;
  auto to = topViewController();
  if (to) to->setMovingToParent(std::find(added.begin(), added.end(), to) != added.end());
  show(from, to, removed, added, animated && from != to);
  leaveStack(removed);
}

std::vector<ViewControllerPtr> NavigationController::appearanceChildren() {
  if (auto top = topViewController()) return {top};
  return {};
}

bool NavigationController::prefersStatusBarHidden() const {
  auto top = topViewController();
  return top ? top->prefersStatusBarHidden() : false;
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
  auto top = topViewController();
  return top ? top->preferredStatusBarStyle() : StatusBarStyle::Default;
}

bool NavigationController::shouldAutorotate() const {
  auto top = topViewController();
  return top ? top->shouldAutorotate() : true;
}

unsigned NavigationController::supportedInterfaceOrientations() const {
  auto top = topViewController();
  return top ? top->supportedInterfaceOrientations() : kOrientationPortrait;
}

void NavigationController::handleEdgePan(ScreenEdgePanGestureRecognizer& pan) {
  if (pan.state() != GestureRecognizer::State::Ended || stack_.size() < 2) return;
  const Point t = pan.translationInView(view().get());
  const Point v = pan.velocityInView(view().get());
  if (t.x > view()->bounds().width() / 2 || v.x > 500) popViewController(true);
}

bool isPushedOverAnotherPage(const ViewController& page) {
  const auto navigation = page.navigationController();
  if (!navigation || page.parent() != navigation) return false;
  const auto& stack = navigation->viewControllers();
  return !stack.empty() && stack.front().get() != &page;
}

}  // namespace plat
