/*
 * Adds completions, slide transitions, image bar buttons and control of the swipe-back gesture to
 * the platform's navigation and view controllers. A push or pop with a completion records it with
 * its target in one shared state, makes the navigation controller's own delegate current, and only
 * then changes the stack; the delegate runs the completion when the target is shown. Receivers
 * without a navigation controller are served by presenting and dismissing, with the slide drawn on
 * the window's layer. The installed hooks and that delegate together switch the gesture on and off
 * as the stack changes. The state has no lock.
 */
#include "uikit/QYVNavigationExtensions.h"

#include <algorithm>
#include <map>

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIHooks.h"
#include "platform/ui/Window.h"

namespace {

// Records kept beside the platform's objects, dropped with them.
template <class Key, class Value>
using SideTable = std::map<std::weak_ptr<Key>, Value, std::owner_less<std::weak_ptr<Key>>>;

// Keys compare by ownership, not by address, so an expired key keeps its place in the map and a
// new object at a reused address cannot inherit an old record. Expired entries stay until a purge,
// which runs when a record is about to be added.
template <class Key, class Value>
void purge(SideTable<Key, Value>& table) {
  std::erase_if(table, [](const auto& entry) { return entry.first.expired(); });
}

// Declared ahead because State holds pointers to it before its definition.
class OwnDelegate;

// One instance serves all navigation controllers, so there is a single pending completion: a
// second push or pop with its own record replaces the first, even on another navigation
// controller, and the first never runs.
struct State {
  // The pending completion: both held strongly until the target is shown or replaced.
  QYVNavigationCompletion block;
  plat::ViewControllerPtr target;
  // Navigation controllers are given their delegate as a weak pointer; this table is what keeps it
  // alive.
  SideTable<plat::NavigationController, std::shared_ptr<OwnDelegate>> ownDelegates;
  // A controller without an entry counts as not disabled.
  SideTable<plat::ViewController, bool> disableFlags;
  SideTable<plat::ViewController, std::shared_ptr<QYVPopGestureDelegate>> gestureDelegates;
};

State& state() {
  static State s;
  return s;
}

void logCount(std::size_t count) {
  ZXU_LOG_INFO("navigationcontroller's viewcontrollers count:{}", count);
}

// The navigation controller acting as its own delegate: the completion delivery.
class OwnDelegate : public plat::NavigationControllerDelegate {
 public:
  // Runs after a controller is shown. Settles the gesture first, then delivers the pending
  // completion.
  void didShowViewController(plat::NavigationController& navigation, plat::ViewController& controller,
                             bool /*animated*/) override {
    if (!qyv_disableInteractivePopGestureRecognizer(controller)) {
      if (auto gesture = navigation.interactivePopGestureRecognizer()) {
        const std::size_t count = navigation.viewControllers().size();
        // Turns the gesture back on after the push hook switched it off. With one controller left
        // there is nothing to swipe back to, so it goes off.
        if (count >= 2) {
          gesture->setEnabled(true);
        } else if (count == 1) {
          gesture->setEnabled(false);
        } else {
          logCount(count);
        }
      }
    }
    auto& s = state();
    // Taken out before running, so a completion may set the next one.
    auto target = std::move(s.target);
    auto block = std::move(s.block);
    // A move need not leave the block empty, so both are cleared by hand; a leftover could
    // otherwise be seen as pending again.
    s.target = nullptr;
    s.block = nullptr;
    // Matches by identity. When some other controller is shown first, the completion has already
    // been taken out and is dropped without running.
    if (target.get() == &controller && block) block();
  }
};

// The index of the visible controller in the stack, or -1.
long visibleIndex(plat::NavigationController& navigation) {
  // With the stack A, B, C and C visible the answer is 2. A visible controller that is not on the
  // stack gives -1, which callers must check before using it as an index.
  const auto visible = navigation.visibleViewController();
  const auto& stack = navigation.viewControllers();
  const auto it = std::find(stack.begin(), stack.end(), visible);
  return it == stack.end() ? -1 : static_cast<long>(it - stack.begin());
}

// Animates the whole window, so it has to be added before the present or dismiss it accompanies. A
// receiver without a window gets no slide, but the caller's step still goes ahead.
void addTransition(plat::ViewController& receiver, const char* subtype) {
  plat::Window* window = receiver.responderWindow();
  if (!window) return;
  plat::LayerAnimation transition;
  transition.type = "push";
  transition.subtype = subtype;
  transition.duration = kQYVTransitionDuration;
  transition.timingFunction = "easeInEaseOut";
  window->layer().addAnimation(std::move(transition), kQYVTransitionKey);
}

// The button sits in a plain holder view of its own 44 by 44 size, and the holder becomes the
// item's custom view. An empty action leaves the button without a target, so a tap does nothing.
std::shared_ptr<plat::BarButtonItem> imageItem(const plat::Image& image, const plat::Image& highlighted,
                                               plat::ContentHorizontalAlignment alignment,
                                               std::function<void()> action) {
  auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {44, 44}}, plat::Button::Type::Custom);
  button->setImage(image, plat::kStateNormal);
  button->setImage(highlighted, plat::kStateHighlighted);
  button->setContentHorizontalAlignment(alignment);
  if (action) button->addTarget([action](plat::Control&) { action(); }, plat::kTouchUpInside);
  auto holder = std::make_shared<plat::View>(button->bounds());
  holder->addSubview(button);
  return std::make_shared<plat::BarButtonItem>(holder);
}

std::function<void()> popByDefault(plat::ViewController& receiver, std::function<void()> action) {
  if (action) return action;
  // The receiver's navigation item holds the button and so this closure; a strong reference would
  // keep the receiver alive in a cycle.
  std::weak_ptr<plat::ViewController> weakReceiver = plat::shared(&receiver);
  return [weakReceiver] {
    if (auto r = weakReceiver.lock()) qyv_popViewController(*r);
  };
}

}  // namespace

void QYVNavigationExtensions::install() {
  auto& hooks = plat::UIHooks::shared();
  hooks.addPushHook([](plat::NavigationController& navigation, plat::ViewController& controller, bool) {
    if (qyv_disableInteractivePopGestureRecognizer(controller)) return true;
    // Pushes inside a navigation controller of this class keep their own delegate and gesture
    // setting.
    if (navigation.className() == "ImagePickerController") return true;
    if (auto gesture = navigation.interactivePopGestureRecognizer()) {
      // Off while the push runs; the own delegate set on the next line switches it on again once
      // the controller is shown. This replaces whatever delegate the navigation controller had.
      gesture->setEnabled(false);
      navigation.setDelegate(qyv_ownDelegate(navigation));
    }
    return true;
  });
  // After a pop the disappearing controller may no longer have a navigation controller; the call
  // then returns without touching anything.
  hooks.addControllerHook([](plat::ViewController& controller, plat::UIHooks::Event event, bool) {
    if (event == plat::UIHooks::Event::DidAppear || event == plat::UIHooks::Event::DidDisappear)
      qyv_applyInteractivePopGestureRecognizerStatus(controller);
  });
}

// Drops a pending completion unrun, along with the disable flags and the delegates kept alive by
// the tables. The installed hooks stay.
void QYVNavigationExtensions::reset() {
  state() = State{};
}

// Gives the same delegate on each call for one navigation controller, and makes it on the first.
std::shared_ptr<plat::NavigationControllerDelegate> qyv_ownDelegate(plat::NavigationController& navigation) {
  auto& table = state().ownDelegates;
  purge(table);
  auto& slot = table[plat::shared(&navigation)];
  if (!slot) slot = std::make_shared<OwnDelegate>();
  return slot;
}

// Call it before the stack changes, since the delegate reads this record when the target is shown.
// An empty block also replaces, and so cancels, a completion still waiting.
void qyv_setCompletionBlock(plat::NavigationController& navigation, QYVNavigationCompletion block,
                            const plat::ViewControllerPtr& controller,
                            std::weak_ptr<plat::NavigationControllerDelegate> delegate) {
  auto& s = state();
  s.block = std::move(block);
  s.target = controller;
  navigation.setDelegate(std::move(delegate));
}

void qyv_pushViewController(plat::NavigationController& navigation, plat::ViewControllerPtr controller,
                            bool animated, QYVNavigationCompletion completion) {
  // The controller is copied into the record here and moved only on the next line; the other order
  // would record a null target.
  qyv_setCompletionBlock(navigation, std::move(completion), controller, qyv_ownDelegate(navigation));
  navigation.pushViewController(std::move(controller), animated);
}

void qyv_popToViewController(plat::NavigationController& navigation,
                             const plat::ViewControllerPtr& controller, bool animated,
                             QYVNavigationCompletion completion) {
  qyv_setCompletionBlock(navigation, std::move(completion), controller, qyv_ownDelegate(navigation));
  navigation.popToViewController(controller, animated);
}

void qyv_popViewControllerAnimated(plat::NavigationController& navigation, bool animated,
                                   QYVNavigationCompletion completion) {
  const long index = visibleIndex(navigation);
  // Nothing lies below the root (0), and a controller off the stack (-1) has no place to pop from.
  // The completion is then not called. With index 2 the target is the controller at 1.
  if (index <= 0) return;
  const auto target = navigation.viewControllers()[static_cast<std::size_t>(index - 1)];
  qyv_popToViewController(navigation, target, animated, std::move(completion));
}

void qyv_popToRootViewControllerAnimated(plat::NavigationController& navigation, bool animated,
                                         QYVNavigationCompletion completion) {
  const auto& stack = navigation.viewControllers();
  if (stack.empty() || visibleIndex(navigation) == 0) return;
  // Copied out before the pop, because `stack` is a reference to the list that the pop changes.
  const auto root = stack.front();
  qyv_setCompletionBlock(navigation, std::move(completion), root, qyv_ownDelegate(navigation));
  navigation.popToRootViewController(animated);
}

// Answers the first edge recognizer on the navigation controller's view, or null when there is
// none.
std::shared_ptr<plat::ScreenEdgePanGestureRecognizer> qyv_screenEdgePanGestureRecognizer(
    plat::NavigationController& navigation) {
  for (const auto& recognizer : navigation.view()->gestureRecognizers()) {
    if (auto edge = std::dynamic_pointer_cast<plat::ScreenEdgePanGestureRecognizer>(recognizer)) return edge;
  }
  return nullptr;
}

void qyv_pushViewController(plat::ViewController& receiver, plat::ViewControllerPtr controller, bool animated,
                            QYVNavigationCompletion completion) {
  if (!controller) return;
  if (plat::Window* window = receiver.responderWindow()) window->endEditing(true);
  // A navigation controller cannot be pushed onto another one, so it is presented instead.
  if (std::dynamic_pointer_cast<plat::NavigationController>(controller)) {
    qyv_presentViewControllerEx(receiver, std::move(controller), animated, std::move(completion));
    return;
  }
  plat::NavigationControllerPtr navigation;
  // The receiver may itself be the navigation controller; asking it for its parent one would miss
  // that.
  if (dynamic_cast<plat::NavigationController*>(&receiver)) {
    navigation = std::static_pointer_cast<plat::NavigationController>(plat::shared(&receiver));
  } else {
    navigation = receiver.navigationController();
  }
  if (navigation) {
    controller->setHidesBottomBarWhenPushed(true);
    qyv_pushViewController(*navigation, std::move(controller), animated, std::move(completion));
  } else {
    qyv_presentViewControllerEx(receiver, std::move(controller), animated, std::move(completion));
  }
}

// A stack of one has nothing to pop, so its root is dismissed. That closes a screen which was
// presented inside a wrapper by qyv_presentViewControllerEx.
void qyv_popViewControllerAnimated(plat::ViewController& receiver, bool animated,
                                   QYVNavigationCompletion completion) {
  auto navigation = receiver.navigationController();
  if (navigation && navigation->viewControllers().size() > 1) {
    qyv_popViewControllerAnimated(*navigation, animated, std::move(completion));
  } else {
    qyv_dismissViewControllerAnimatedEx(receiver, animated, std::move(completion));
  }
}

void qyv_setLeftBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                       const plat::Image& highlightedImage, std::function<void()> action) {
  receiver.navigationItem().setLeftBarButtonItem(imageItem(image, highlightedImage,
                                                           plat::ContentHorizontalAlignment::Left,
                                                           popByDefault(receiver, std::move(action))));
}

// Appends to the items already there, where the set variant puts one item in their place. Without
// an action the button goes back, as there.
void qyv_addLeftBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                       const plat::Image& highlightedImage, std::function<void()> action) {
  auto items = receiver.navigationItem().leftBarButtonItems();
  items.push_back(imageItem(image, highlightedImage, plat::ContentHorizontalAlignment::Left,
                            popByDefault(receiver, std::move(action))));
  receiver.navigationItem().setLeftBarButtonItems(std::move(items));
}

// Unlike the left buttons, an empty action has no default here: the button shows but does nothing.
void qyv_setRightBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                        const plat::Image& highlightedImage, std::function<void()> action) {
  receiver.navigationItem().setRightBarButtonItem(
      imageItem(image, highlightedImage, plat::ContentHorizontalAlignment::Right, std::move(action)));
}

void qyv_addRightBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                        const plat::Image& highlightedImage, std::function<void()> action) {
  auto items = receiver.navigationItem().rightBarButtonItems();
  items.push_back(
      imageItem(image, highlightedImage, plat::ContentHorizontalAlignment::Right, std::move(action)));
  receiver.navigationItem().setRightBarButtonItems(std::move(items));
}

// Pops only; without a navigation controller it does nothing, where qyv_popViewControllerAnimated
// would dismiss.
void qyv_popViewController(plat::ViewController& receiver) {
  if (auto navigation = receiver.navigationController()) navigation->popViewController(true);
}

void qyv_presentViewControllerEx(plat::ViewController& receiver, plat::ViewControllerPtr controller,
                                 bool animated, QYVNavigationCompletion completion) {
  if (!controller) return;
  // A plain controller is wrapped so that later pushes from it find a navigation controller. The
  // wrapper's bar is hidden; navigation and tab bar controllers go in as they are.
  if (!std::dynamic_pointer_cast<plat::NavigationController>(controller) &&
      !std::dynamic_pointer_cast<plat::TabBarController>(controller)) {
    auto wrapper = std::make_shared<plat::NavigationController>(controller);
    wrapper->setNavigationBarHidden(true);
    controller = wrapper;
  }
  if (animated) addTransition(receiver, "fromRight");
  // The platform's own animation stays off, since the slide on the window's layer already shows
  // the change.
  receiver.presentViewController(std::move(controller), false, std::move(completion));
}

void qyv_dismissViewControllerAnimatedEx(plat::ViewController& receiver, bool animated,
                                         QYVNavigationCompletion completion) {
  if (!plat::isMainThread()) {
    // Views and layers belong to the main thread: the whole step moves there.
    auto self = plat::shared(&receiver);
    plat::DispatchQueue::main()->async([self, animated, completion = std::move(completion)]() mutable {
      qyv_dismissViewControllerAnimatedEx(*self, animated, std::move(completion));
    });
    return;
  }
  if (animated) addTransition(receiver, "fromLeft");
  receiver.dismissViewController(false, std::move(completion));
}

// Gathers the presented controllers first, because dismissing changes the links being followed,
// then dismisses from the top down. If A presents B and B presents C, including A gives the order
// C, B, A, with only A animated; without A it is C, B and B is animated.
void qyv_rescureDismissViewController(plat::ViewController& receiver, bool includeSelf, bool animated) {
  std::vector<plat::ViewControllerPtr> chain;
  if (includeSelf) chain.push_back(plat::shared(&receiver));
  for (auto p = receiver.presentedViewController(); p; p = p->presentedViewController())
    chain.push_back(p);
  // The index is unsigned, so it is tested before it is lowered: three entries give 2, 1, 0, and
  // an empty chain skips the loop.
  for (std::size_t i = chain.size(); i-- > 0;) {
    try {
      qyv_dismissViewControllerAnimatedEx(*chain[i], i == 0 && animated);
    } catch (...) {
      return;  // a dismissal that throws ends the chain quietly
    }
  }
}

void qyv_rescureDismissViewControllerAnimatedEx(plat::ViewController& receiver, bool animated) {
  qyv_rescureDismissViewController(receiver, true, animated);
}

void qyv_setTabBarItemTitle(plat::ViewController& receiver, const std::string& title,
                            const plat::Image& image, const plat::Image& selectedImage) {
  auto& item = receiver.tabBarItem();
  item.setTitle(title);
  item.setImage(image);
  item.setSelectedImage(selectedImage);
}

bool qyv_disableInteractivePopGestureRecognizer(const plat::ViewController& controller) {
  auto& table = state().disableFlags;
  // The cast only matches the table's key type. A lookup with find adds no entry for controllers
  // that were never flagged.
  auto it = table.find(std::const_pointer_cast<plat::ViewController>(plat::shared(&controller)));
  return it != table.end() && it->second;
}

void qyv_setDisableInteractivePopGestureRecognizer(plat::ViewController& controller, bool disable) {
  auto& table = state().disableFlags;
  purge(table);
  table[plat::shared(&controller)] = disable;
  // Applied at once, so a controller already on screen need not appear again for the change to
  // count.
  qyv_applyInteractivePopGestureRecognizerStatus(controller);
}

// Settles the gesture for the controller's current stack, from the appearance hook and from the
// flag's setter. Does nothing outside a navigation controller.
void qyv_applyInteractivePopGestureRecognizerStatus(plat::ViewController& controller) {
  auto navigation = controller.navigationController();
  if (!navigation) return;
  auto gesture = navigation->interactivePopGestureRecognizer();
  if (!gesture) return;
  if (qyv_disableInteractivePopGestureRecognizer(controller)) {
    gesture->setDelegate({});
    gesture->setEnabled(false);
    return;
  }
  const std::size_t count = navigation->viewControllers().size();
  // Only a depth of 2 installs the controller's gesture delegate. At a depth of 3 the count is
  // logged and the gesture keeps its present state and delegate.
  if (count == 2) {
    auto& table = state().gestureDelegates;
    purge(table);
    auto& slot = table[plat::shared(&controller)];
    if (!slot) slot = std::make_shared<QYVPopGestureDelegate>(plat::shared(&controller));
    gesture->setDelegate(slot);
    gesture->setEnabled(true);
  } else if (count == 1) {
    gesture->setDelegate({});
    gesture->setEnabled(false);
  } else {
    logCount(count);
  }
}

// Sets the top inset to the bar's lower edge, or to 0 when the bar is hidden or absent, and moves
// the offset the opposite way so the content keeps its place against the inset. For a bar ending
// at 64 and an inset of 0, the shift is 64 and an offset of 0 becomes -64.
void qyv_adjustScrollViewInsetsBelowNavigationBar(plat::ViewController& receiver,
                                                  plat::ScrollView& scrollView) {
  double top = 0;
  if (auto navigation = receiver.navigationController(); navigation && !navigation->isNavigationBarHidden())
    top = navigation->navigationBar()->frame().maxY();
  plat::EdgeInsets insets = scrollView.contentInset();
  // Repeated calls stop here, so the offset is not shifted twice.
  if (insets.top == top) return;
  const double shift = top - insets.top;
  insets.top = top;
  scrollView.setContentInset(insets);
  scrollView.setScrollIndicatorInsets(insets);
  const plat::Point offset = scrollView.contentOffset();
  scrollView.setContentOffset({offset.x, offset.y - shift});
}
