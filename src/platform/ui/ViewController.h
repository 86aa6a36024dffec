#pragma once
// A view controller: owns one screen's view (made on first use by loadView, then viewDidLoad),
// hears its appearance and layout, holds the navigation and tab items that containers show, has
// child controllers, and presents controllers over itself.
//
// Appearance order (the same for every container of this layer):
//   push, tab switch:  old viewWillDisappear, new viewWillAppear, old viewDidDisappear,
//                      new viewDidAppear
//   pop:               top viewWillDisappear, revealed viewWillAppear, top viewDidDisappear,
//                      revealed viewDidAppear (the popped one is moving from its parent)
//   present:           presenting viewWillDisappear, presented viewWillAppear,
//                      presented viewDidAppear, presenting viewDidDisappear, completion
//                      (presenting stays for the over-full-screen styles and alerts)
//   dismiss:           presented viewWillDisappear, presenting viewWillAppear,
//                      presented viewDidDisappear, presenting viewDidAppear, completion
// The will-callbacks run at once; with `animated` the did-callbacks and the completion run once
// kTransitionDuration has passed on the clock (see AnimationCenter), else at once. A new
// transition of the same container first finishes the one under way.
// Containers forward appearance to the child on screen; a plain controller forwards it to the
// children whose views are inside its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace plat {

class NavigationController;
class TabBarController;

enum class ModalPresentationStyle {
  FullScreen,
  PageSheet,
  FormSheet,
  OverFullScreen,
  OverCurrentContext,
  Custom,
  // Systems without the over-current-context style show a modal in the presenter's context.
  CurrentContext
};

enum class StatusBarStyle { Default, LightContent };

enum InterfaceOrientationMask : unsigned {
  kOrientationPortrait = 1 << 1,
  kOrientationPortraitUpsideDown = 1 << 2,
  kOrientationLandscapeRight = 1 << 3,
  kOrientationLandscapeLeft = 1 << 4,
  kOrientationLandscape = kOrientationLandscapeLeft | kOrientationLandscapeRight,
  kOrientationAllButUpsideDown = kOrientationPortrait | kOrientationLandscape,
  kOrientationAll = kOrientationAllButUpsideDown | kOrientationPortraitUpsideDown,
};

// One orientation, numbered as the platform numbers them.
enum class InterfaceOrientation : int {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4
};

class ViewController : public Responder {
 public:
  static constexpr double kTransitionDuration = 0.35;
  using Completion = std::function<void()>;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  ViewController();
  ~ViewController() override;
  std::string className() const override { return "ViewController"; }

  // The view, loaded on first use.
  ViewPtr view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void setView(ViewPtr view);
  template <class T>
  std::shared_ptr<T> viewAs() {
    return std::dynamic_pointer_cast<T>(view());
  }

  // Life cycle, for subclasses. loadView makes a view of the screen's size that follows its
  // superview's size.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

  Appearance appearance() const { return appearance_; }
  bool isMovingToParentViewController() const { return movingToParent_; }
  bool isMovingFromParentViewController() const { return movingFromParent_; }
  bool isBeingPresented() const { return beingPresented_; }
  bool isBeingDismissed() const { return beingDismissed_; }

  // Title: the navigation item and the tab bar item show it unless given their own.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  NavigationItem& navigationItem();
  TabBarItem& tabBarItem();
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
  // Layout preferences a page states for the bars around it. Only stored: nothing here lays
  // out by them. Edges are the bit set top 1, left 2, bottom 4, right 8 (all by default).
  static constexpr unsigned kRectEdgeNone = 0;
  static constexpr unsigned kRectEdgeBottom = 4;
  static constexpr unsigned kRectEdgeAll = 15;
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }
  unsigned edgesForExtendedLayout() const { return extendedLayoutEdges_; }
  void setEdgesForExtendedLayout(unsigned edges) { extendedLayoutEdges_ = edges; }
  bool extendedLayoutIncludesOpaqueBars() const { return extendedLayoutIncludesOpaqueBars_; }
  void setExtendedLayoutIncludesOpaqueBars(bool includes) { extendedLayoutIncludesOpaqueBars_ = includes; }

  // Containment.
  ViewController* parentViewController() const { return parent_; }
  std::shared_ptr<ViewController> parent() const;
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  // Calls the child's willMoveToParentViewController(this); the caller adds the view and then
  // calls the child's didMoveToParentViewController(this).
  void addChildViewController(std::shared_ptr<ViewController> child);
  // Calls didMoveToParentViewController(nullptr) after; the caller calls
  // willMoveToParentViewController(nullptr) and removes the view before.
  void removeFromParentViewController();
  // Swaps two children of this controller: `to`'s view takes `from`'s place in its superview and
  // `from`'s view leaves it; while this controller is on screen both hear their appearance
  // callbacks. Completes at once (the duration and options are the platform's animation, which
  // the stand-in does not run); the completion hears true. Nothing happens unless both are
  // children of this one and `from`'s view is in a superview.
  void transitionFromViewController(const std::shared_ptr<ViewController>& from,
                                    const std::shared_ptr<ViewController>& to, double duration,
                                    unsigned options, const std::function<void()>& animations,
                                    const std::function<void(bool finished)>& completion);
  // The nearest navigation or tab bar controller among this controller's ancestors. A page taken
  // off its navigation's stack (popped, or replaced) reaches it no more once it was told it is
  // leaving, though it slides away for a while: what it asks later (a push when an answer comes)
  // would land over a page the person went back to.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;
  // Whether this controller, or a container holding it, was taken off a navigation's stack.
  bool hasLeftNavigationStack() const;

  // Presentation. A controller that presents one already refuses (with a warning) and does not
  // call the completion; so does one whose view is in no window, and one that left its
  // navigation's stack.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             Completion completion = nullptr);
  // Dismisses what this presents (with everything above it), or, when it presents nothing,
  // this controller itself from its presenter.
  void dismissViewController(bool animated, Completion completion = nullptr);
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  ModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
  void setModalPresentationStyle(ModalPresentationStyle style) { modalStyle_ = style; }
  // Whether presenting this over a controller makes that one disappear.
  virtual bool hidesPresenter() const;

  // Status bar and rotation preferences (containers answer their child's).
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
  virtual bool shouldAutorotate() const { return true; }
  virtual unsigned supportedInterfaceOrientations() const { return kOrientationPortrait; }
  // The orientation a controller presented full screen starts in.
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
  }

  std::shared_ptr<Responder> nextResponder() const override;
  Window* responderWindow() const override;
  std::string description() const override;

  // Drive the appearance callbacks (containers and windows use these).
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // The children that appear with this one.
  virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren();

 protected:
  friend class NavigationController;
  friend class TabBarController;
  void setParent(ViewController* parent) { parent_ = parent; }
  void setMovingToParent(bool on) { movingToParent_ = on; }
  void setMovingFromParent(bool on) { movingFromParent_ = on; }
  void setLeftNavigationStack(bool on) { leftNavigationStack_ = on; }
  // The root of this controller's containment (itself when it has no parent).
  ViewController* containmentRoot();

 private:
  void finishPresentation();
  void finishDismissal();
  void notifyHooks(int event, bool animated);

  ViewPtr view_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  std::unique_ptr<NavigationItem> navigationItem_;
  std::unique_ptr<TabBarItem> tabBarItem_;
  std::string title_;
  Appearance appearance_ = Appearance::Disappeared;
  bool appearingAnimated_ = false;
  ModalPresentationStyle modalStyle_ = ModalPresentationStyle::FullScreen;
  std::uint64_t transition_ = 0;  // the animation-centre id of a presentation under way
  Completion transitionCompletion_;
  bool hidesBottomBarWhenPushed_ = false;
  bool adjustsScrollViewInsets_ = true;
  unsigned extendedLayoutEdges_ = kRectEdgeAll;
  bool extendedLayoutIncludesOpaqueBars_ = false;
  bool movingToParent_ = false;
  bool movingFromParent_ = false;
  bool leftNavigationStack_ = false;  // off a navigation's stack, still its child while it slides away
  bool beingPresented_ = false;
  bool beingDismissed_ = false;
  bool loading_ = false;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace plat
