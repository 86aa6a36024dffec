#pragma once
// One way for every screen to go forward and back: pushes and pops with a completion that runs
// once the target is shown, image bar buttons, modal screens that slide sideways like pushes, and
// the edge-swipe back gesture kept on exactly while it makes sense.
//
// The operations extend the platform's navigation and view controllers; each takes the
// controller it acts on first. Where the same name exists for both, the navigation-controller
// form is the stack operation and the view-controller form the screen's forward or back step.
//
// Process-wide state: one pending completion for the whole application (a new one replaces the
// old, whichever navigation controller it was set on), and one flag per view controller.
// QYVNavigationExtensions::install() puts the push and appearance hooks in place; the process
// entry calls it once at start-up (tests after making the UI fresh). Main thread only, except
// qyv_dismissViewControllerAnimatedEx, which any thread may call.

#include <functional>
#include <memory>

#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

using QYVNavigationCompletion = std::function<void()>;

class QYVNavigationExtensions {
 public:
  // The push hook (every push of a controller that does not keep the gesture off first switches
  // the back gesture off and makes the navigation controller its own delegate) and the
  // appearance hooks (after did-appear and did-disappear each controller applies its gesture
  // status).
  static void install();
  // Forgets the pending completion and every per-controller record (tests).
  static void reset();
  // The text written to the log when a stack has a size the gesture rules do not cover.
  static constexpr const char* kCountLogFormat = "navigationcontroller's viewcontrollers count:{}";
};

// --- navigation controller, qyvblock ---
// Sets the pending completion (block, pushed controller), makes the navigation controller its
// own delegate and pushes.
void qyv_pushViewController(plat::NavigationController& navigation, plat::ViewControllerPtr controller,
                            bool animated, QYVNavigationCompletion completion);
// Sets the pending completion with `controller` as target and pops to it.
void qyv_popToViewController(plat::NavigationController& navigation,
                             const plat::ViewControllerPtr& controller, bool animated,
                             QYVNavigationCompletion completion);
// Nothing (the completion never runs) when the visible controller is the root or is not on the
// stack; otherwise pops to the controller just below it.
void qyv_popViewControllerAnimated(plat::NavigationController& navigation, bool animated,
                                   QYVNavigationCompletion completion);
// Nothing when the visible controller is the root; otherwise pops to the root.
void qyv_popToRootViewControllerAnimated(plat::NavigationController& navigation, bool animated,
                                         QYVNavigationCompletion completion);
// Stores the block and its target as the pending completion and sets the delegate.
void qyv_setCompletionBlock(plat::NavigationController& navigation, QYVNavigationCompletion block,
                            const plat::ViewControllerPtr& controller,
                            std::weak_ptr<plat::NavigationControllerDelegate> delegate);
// The object that makes a navigation controller "its own delegate": it hears did-show and
// delivers the pending completion. One per navigation controller, kept while it lives.
std::shared_ptr<plat::NavigationControllerDelegate> qyv_ownDelegate(plat::NavigationController& navigation);
// qyvscrollviewGesture: the first screen-edge pan among the recognisers of the navigation
// controller's view (null when none).
std::shared_ptr<plat::ScreenEdgePanGestureRecognizer> qyv_screenEdgePanGestureRecognizer(
    plat::NavigationController& navigation);

// --- view controller, QYVNavigationViewController ---
// Ends editing in the window; presents a navigation controller sideways; otherwise pushes on the
// receiver (a navigation controller) or its navigation controller with the bottom bar hidden;
// without one presents the controller sideways.
void qyv_pushViewController(plat::ViewController& receiver, plat::ViewControllerPtr controller, bool animated,
                            QYVNavigationCompletion completion);
// Pops when the receiver's navigation controller holds more than one controller, otherwise
// dismisses the receiver sideways.
void qyv_popViewControllerAnimated(plat::ViewController& receiver, bool animated,
                                   QYVNavigationCompletion completion);

// --- view controller, QYVNavigationItem ---
// A 44 × 44 custom button (image for normal, highlighted image for highlighted, fired on touch-up
// inside) inside a plain view of its bounds, as the custom view of a new bar button item. The left
// forms default to popping the receiver when no action is given.
void qyv_setLeftBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                       const plat::Image& highlightedImage,
                                       std::function<void()> action = nullptr);
void qyv_addLeftBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                       const plat::Image& highlightedImage,
                                       std::function<void()> action = nullptr);
void qyv_setRightBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                        const plat::Image& highlightedImage, std::function<void()> action);
void qyv_addRightBarButtonItemWithImage(plat::ViewController& receiver, const plat::Image& image,
                                        const plat::Image& highlightedImage, std::function<void()> action);
// Pops the receiver's navigation controller, animated.
void qyv_popViewController(plat::ViewController& receiver);

// --- view controller, QYVMethodExt ---
// Wraps a controller that is neither a navigation nor a tab bar controller in a navigation
// controller with a hidden bar; animated, a push transition from the right (0.3 s, ease in and
// out) on the window's layer; then presents without the platform's own animation.
void qyv_presentViewControllerEx(plat::ViewController& receiver, plat::ViewControllerPtr controller,
                                 bool animated, QYVNavigationCompletion completion = nullptr);
// Animated, a push transition from the left; then dismisses without the platform's animation, at
// once on the main thread, else on the main queue.
void qyv_dismissViewControllerAnimatedEx(plat::ViewController& receiver, bool animated,
                                         QYVNavigationCompletion completion = nullptr);
// Dismisses the receiver (with includeSelf) and every controller it presents, directly or
// through others, from the last to the first; only the first is animated.
void qyv_rescureDismissViewController(plat::ViewController& receiver, bool includeSelf, bool animated);
void qyv_rescureDismissViewControllerAnimatedEx(plat::ViewController& receiver, bool animated);
// The layer key the sideways transitions are added under, and their duration.
inline constexpr const char* kQYVTransitionKey = "transition";
inline constexpr double kQYVTransitionDuration = 0.3;

// --- view controller, QYVTabBarItemCustom ---
// A tab bar item with the title and both images (drawn in their own colours).
void qyv_setTabBarItemTitle(plat::ViewController& receiver, const std::string& title,
                            const plat::Image& image, const plat::Image& selectedImage);

// --- view controller, QYVHackDismissModel ---
// While set, the edge-swipe back gesture stays off as long as the controller is shown. Setting
// applies it at once.
bool qyv_disableInteractivePopGestureRecognizer(const plat::ViewController& controller);
void qyv_setDisableInteractivePopGestureRecognizer(plat::ViewController& controller, bool disable);
// Flag set: the back gesture off, its delegate cleared. Otherwise by the stack size: 2, on with
// this controller's gesture delegate; 1, off without delegate; other sizes are only logged.
void qyv_applyInteractivePopGestureRecognizerStatus(plat::ViewController& controller);

// --- view controller, scroll view insets ---
// What the phone does for a screen's scroll view that fills it: the content starts below the
// navigation bar while the bar is shown (top content and indicator insets follow the bar; the
// offset moves with them, so the content stays where the user left it). Call it from
// viewWillLayoutSubviews.
void qyv_adjustScrollViewInsetsBelowNavigationBar(plat::ViewController& receiver,
                                                  plat::ScrollView& scrollView);

// The gesture delegate a controller stands for when it takes over the back gesture.
class QYVPopGestureDelegate : public plat::GestureRecognizerDelegate {
 public:
  explicit QYVPopGestureDelegate(std::weak_ptr<plat::ViewController> controller)
      : controller_(std::move(controller)) {}
  std::shared_ptr<plat::ViewController> viewController() const { return controller_.lock(); }

 private:
  std::weak_ptr<plat::ViewController> controller_;
};
