/*
 * Takes a controller through view loading, appearance states, its place in a tree of controllers,
 * and modal presentation. An appearance change has two halves: a begin call moves the state to
 * Appearing or Disappearing and an end call settles it, both passing on to the appearance
 * children. Presentation links live on the root of the containment tree, so a call on a nested
 * child acts for the whole tree. Presenting and dismissing run the begin half at once and leave
 * the end half and the completion to a closure, run by the animation clock or on the spot.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/AnimationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIHooks.h"
#include "platform/ui/Window.h"

namespace plat {

ViewController::ViewController() = default;

ViewController::~ViewController() {
  if (transition_) AnimationCenter::shared().cancel(transition_);
  // Children may be owned elsewhere and live on, so their raw parent_ pointers are cleared before
  // they dangle.
  for (auto& child : children_)
    child->parent_ = nullptr;
}

ViewPtr ViewController::view() {
  // loading_ stops recursion: a loadView override that calls view() before setting one gets null
  // back instead of loading again. An override that sets no view falls back to the base loadView.
  if (!view_ && !loading_) {
    loading_ = true;
    loadView();
    if (!view_) ViewController::loadView();
    loading_ = false;
    viewDidLoad();
    notifyHooks(static_cast<int>(UIHooks::Event::DidLoad), false);
  }
  return view_;
}

void ViewController::setView(ViewPtr view) {
  if (view_) view_->setViewController(nullptr);
  view_ = std::move(view);
  if (view_) view_->setViewController(shared(this));
}

void ViewController::loadView() {
  auto v = std::make_shared<View>(Screen::main().bounds());
  v->setAutoresizingMask(kFlexibleSize);
  v->setBackgroundColor(Color::whiteColor());
  setView(v);
}

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  // The navigation item takes each new title, while the tab item only fills an empty one: with a
  // tab item already made and untitled, setTitle("Home") then setTitle("Inbox") leaves the tab at
  // "Home".
  navigationItem().setTitle(title_);
  if (tabBarItem_ && tabBarItem_->title().empty()) tabBarItem_->setTitle(title_);
}

NavigationItem& ViewController::navigationItem() {
  if (!navigationItem_) navigationItem_ = std::make_unique<NavigationItem>(title_);
  return *navigationItem_;
}

TabBarItem& ViewController::tabBarItem() {
  if (!tabBarItem_) {
    tabBarItem_ = std::make_unique<TabBarItem>();
    tabBarItem_->setTitle(title_);
  }
  return *tabBarItem_;
}

// ---- containment

std::shared_ptr<ViewController> ViewController::parent() const {
  return parent_ ? shared(parent_) : nullptr;
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
  if (!child || child.get() == this) return;
  if (child->parent_ == this) return;
  // A controller has one parent at a time, so it leaves the old one first, which also sends it
  // didMoveToParentViewController(nullptr).
  if (child->parent_) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
  ViewController* p = parent_;
  if (!p) return;
  // The parent's list may hold the last reference; self keeps this controller alive through the
  // erase and the callback.
  auto self = shared(this);
  auto& list = p->children_;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  parent_ = nullptr;
  // Clearing the mark lets a controller that is added again later find its navigation.
  leftNavigationStack_ = false;
  didMoveToParentViewController(nullptr);
}

ViewController* ViewController::containmentRoot() {
  ViewController* c = this;
  while (c->parent_)
    c = c->parent_;
  return c;
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  const ViewController* child = this;
  // child trails p by one step, so on reaching the navigation it is the direct child on this path,
  // and its mark decides. For a page inside a container inside a navigation, that is the
  // container's mark.
  for (ViewController* p = parent_; p; child = p, p = p->parent_) {
    if (auto* nav = dynamic_cast<NavigationController*>(p))
      return child->leftNavigationStack_ ? nullptr : shared(nav);
  }
  return nullptr;
}

bool ViewController::hasLeftNavigationStack() const {
  for (const ViewController* c = this; c; c = c->parent_) {
    if (c->leftNavigationStack_) return true;
  }
  return false;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (ViewController* p = parent_; p; p = p->parent_) {
    if (auto* tab = dynamic_cast<TabBarController*>(p)) return shared(tab);
  }
  return nullptr;
}

// ---- appearance

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() {
  std::vector<std::shared_ptr<ViewController>> out;
  for (const auto& c : children_) {
    // Reads view_ directly so that asking loads no view. The result is a separate list, so
    // callbacks can add or remove children while a caller walks it.
    if (c->view_ && view_ && c->view_->isDescendantOf(view_.get())) out.push_back(c);
  }
  return out;
}

void ViewController::notifyHooks(int event, bool animated) {
  UIHooks::shared().controllerEvent(*this, static_cast<UIHooks::Event>(event), animated);
}

void ViewController::transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                                  const std::shared_ptr<ViewController>& to,
                                                  double /*duration*/, unsigned /*options*/,
                                                  const std::function<void()>& animations,
                                                  const std::function<void(bool finished)>& completion) {
  // A refused swap returns without calling the completion.
  if (!from || !to || from == to || from->parent_ != this || to->parent_ != this) return;
  const auto container = from->isViewLoaded() ? from->view()->superview() : nullptr;
  if (!container) return;
  // Read once up front, so that the begin calls and the end calls stay paired even if a callback
  // changes appearance_.
  const bool onScreen = appearance_ == Appearance::Appeared;
  if (onScreen) {
    from->beginAppearanceTransition(false, false);
    to->beginAppearanceTransition(true, false);
  }
  container->addSubview(to->view());
  if (animations) animations();
  from->view()->removeFromSuperview();
  if (onScreen) {
    from->endAppearanceTransition();
    to->endAppearanceTransition();
  }
  if (completion) completion(true);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // A callback may drop the last outside reference; this lock holds the controller until the call
  // returns, and gives null instead of throwing when no shared_ptr owns it.
  auto keep = weak_from_this().lock();
  if (appearing) {
    // Only a repeat in the same direction is ignored, so a transition can turn round midway:
    // Disappearing, then a begin with appearing true, gives Appearing, and the end call reports
    // viewDidAppear with no viewDidDisappear.
    if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) return;
    // Loading here puts viewDidLoad before viewWillAppear.
    view();
    appearance_ = Appearance::Appearing;
    appearingAnimated_ = animated;
    viewWillAppear(animated);
    notifyHooks(static_cast<int>(UIHooks::Event::WillAppear), animated);
  } else {
    if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
    appearance_ = Appearance::Disappearing;
    appearingAnimated_ = animated;
    viewWillDisappear(animated);
    notifyHooks(static_cast<int>(UIHooks::Event::WillDisappear), animated);
  }
  for (const auto& c : appearanceChildren())
    c->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto keep = weak_from_this().lock();
  // Copied before the callbacks, since one that begins a new transition overwrites
  // appearingAnimated_.
  const bool animated = appearingAnimated_;
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(animated);
    notifyHooks(static_cast<int>(UIHooks::Event::DidAppear), animated);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(animated);
    notifyHooks(static_cast<int>(UIHooks::Event::DidDisappear), animated);
  } else {
    return;
  }
  for (const auto& c : appearanceChildren())
    c->endAppearanceTransition();
}

// ---- presentation

bool ViewController::hidesPresenter() const {
  // For the other styles the presenter keeps its appearance state and hears no callbacks on
  // present or dismiss.
  return modalStyle_ == ModalPresentationStyle::FullScreen ||
         modalStyle_ == ModalPresentationStyle::PageSheet || modalStyle_ == ModalPresentationStyle::FormSheet;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return const_cast<ViewController*>(this)->containmentRoot()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return const_cast<ViewController*>(this)->containmentRoot()->presenting_.lock();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           Completion completion) {
  if (!controller) return;
  if (hasLeftNavigationStack()) {
    std::fprintf(stderr, "ViewController: %s left its navigation's stack; %s is not presented\n",
                 className().c_str(), controller->className().c_str());
    return;
  }
  ViewController* root = containmentRoot();
  // This comes before the presented_ test: finishing a dismissal under way clears presented_, so a
  // new controller can be presented right after an animated dismiss.
  if (root->transition_) AnimationCenter::shared().finishNow(root->transition_);
  if (root->presented_) {
    std::fprintf(stderr, "ViewController: %s already presents %s; %s is not presented\n",
                 root->className().c_str(), root->presented_->className().c_str(),
                 controller->className().c_str());
    return;
  }
  Window* w = root->view_ ? root->view_->window() : nullptr;
  if (!w) {
    std::fprintf(stderr, "ViewController: %s is in no window; %s is not presented\n",
                 root->className().c_str(), controller->className().c_str());
    return;
  }
  auto rootPtr = shared(root);
  // The links are set before view() is called, so viewDidLoad can already ask for its presenter.
  root->presented_ = controller;
  controller->presenting_ = rootPtr;
  controller->beingPresented_ = true;
  auto v = controller->view();
  v->setFrame(w->bounds());
  v->setAutoresizingMask(kFlexibleSize);
  const bool hides = controller->hidesPresenter();
  if (hides) root->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  w->addSubview(v);
  std::weak_ptr<ViewController> weakRoot = rootPtr;
  std::weak_ptr<ViewController> weakPresented = controller;
  // With weak references a waiting animation keeps neither controller alive. transition_ goes back
  // to 0 before the callbacks, so that one starting another transition does not try to finish this
  // one.
  auto finish = [weakRoot, weakPresented, hides, completion = std::move(completion)] {
    auto r = weakRoot.lock();
    auto p = weakPresented.lock();
    if (r) r->transition_ = 0;
    if (p) {
      p->beingPresented_ = false;
      p->endAppearanceTransition();
    }
    if (r && hides) r->endAppearanceTransition();
    if (completion) completion();
  };
  if (animated && View::areAnimationsEnabled()) {
    root->transition_ = AnimationCenter::shared().start(kTransitionDuration, std::move(finish));
  } else {
    finish();
  }
}

void ViewController::dismissViewController(bool animated, Completion completion) {
  ViewController* root = containmentRoot();
  ViewController* presenter = nullptr;
  // With A presenting B and B presenting C, a dismiss on A removes B and C, on B removes C, and on
  // C, which presents nothing, removes C through its presenter B.
  if (root->presented_) {
    presenter = root;
  } else if (auto p = root->presenting_.lock()) {
    presenter = p->containmentRoot();
  }
  if (!presenter || !presenter->presented_) {
    if (completion) completion();
    return;
  }
  if (presenter->transition_) AnimationCenter::shared().finishNow(presenter->transition_);
  // The transition just finished may have been a dismissal that already removed everything; then
  // only the completion is left to run.
  if (!presenter->presented_) {
    if (completion) completion();
    return;
  }
  std::vector<std::shared_ptr<ViewController>> chain;
  for (auto c = presenter->presented_; c; c = c->presented_) {
    // Finishing comes before the loop steps on, because a dismissal under way on c clears the
    // c->presented_ that is read next.
    if (c->transition_) AnimationCenter::shared().finishNow(c->transition_);
    chain.push_back(c);
  }
  auto top = chain.back();
  // The lowest controller of the chain is the one presented over the presenter, so its style alone
  // decides whether the presenter reappears.
  const bool reveals = chain.front()->hidesPresenter();
  top->beingDismissed_ = true;
  top->beginAppearanceTransition(false, animated);
  // Controllers already hidden by one above them ignore this; those still visible under an
  // over-style one get viewWillDisappear.
  for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
    (*it)->beginAppearanceTransition(false, animated);
  if (reveals) presenter->beginAppearanceTransition(true, animated);
  auto presenterPtr = shared(presenter);
  std::weak_ptr<ViewController> weakPresenter = presenterPtr;
  // The chain holds strong references, since resetting the presented_ links below may drop the
  // last other ones.
  auto finish = [weakPresenter, chain, reveals, completion = std::move(completion)] {
    auto p = weakPresenter.lock();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const auto& c = *it;
      if (c->view_) c->view_->removeFromSuperview();
      c->presented_.reset();
      c->presenting_.reset();
      c->beingDismissed_ = false;
      c->endAppearanceTransition();
    }
    if (p) {
      // Both fields are cleared before viewDidAppear, so the presenter can present something else
      // from that callback.
      p->transition_ = 0;
      p->presented_.reset();
      if (reveals) p->endAppearanceTransition();
    }
    if (completion) completion();
  };
  if (animated && View::areAnimationsEnabled()) {
    presenter->transition_ = AnimationCenter::shared().start(kTransitionDuration, std::move(finish));
  } else {
    finish();
  }
}

// ---- responders

std::shared_ptr<Responder> ViewController::nextResponder() const {
  // The chain goes on above the controller's own view, and ends here if none is loaded, rather
  // than loading one.
  if (view_) {
    if (auto s = view_->superview()) return s;
  }
  return nullptr;
}

Window* ViewController::responderWindow() const {
  return view_ ? view_->window() : nullptr;
}

std::string ViewController::description() const {
  std::string d = className();
  if (!title_.empty()) d += " \"" + title_ + "\"";
  return d;
}

}  // namespace plat
