#pragma once
// A container page with a centre page and a drawer page that slides in from the right. Opening
// moves the centre view left until only its right-most 30 points show at the left edge
// (x = kBXWDrawerControllerDrawerDepth), while the drawer view moves from x 30 to 0 underneath.
// A leftward pan on the closed drawer or open() opens it; a rightward pan on the open drawer, a
// tap on the centre view's visible strip or close() closes it. The drawer page is a child page,
// with its view in the tree, only from willOpen to didClose; the centre page for the whole life
// of the controller (or until replaced).
//
// Both pages get setDrawer: when they adopt BXWDrawerControllerChild, and hear the open and close
// notices (drawer page first, then centre page) when they adopt BXWDrawerControllerPresenting.
// The status bar follows the drawer page while it opens, else the centre page. While the
// controller is on screen the drawer page hears its appearance as it opens and closes (will
// appear with will-open, did appear with did-open, and the same for disappearing). Main thread
// only.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/BXWDropShadowView.h"

class BXWDrawerController;

class BXWDrawerControllerChild {
 public:
  virtual ~BXWDrawerControllerChild() = default;
  // The controller holding the page (not owned by the page).
  virtual std::shared_ptr<BXWDrawerController> drawer() const = 0;
  virtual void setDrawer(const std::shared_ptr<BXWDrawerController>& drawer) = 0;
};

class BXWDrawerControllerPresenting {
 public:
  virtual ~BXWDrawerControllerPresenting() = default;
  virtual void drawerControllerWillOpen(BXWDrawerController& /*drawer*/) {}
  virtual void drawerControllerDidOpen(BXWDrawerController& /*drawer*/) {}
  virtual void drawerControllerWillClose(BXWDrawerController& /*drawer*/) {}
  virtual void drawerControllerDidClose(BXWDrawerController& /*drawer*/) {}
};

class BXWDrawerController : public plat::ViewController, public plat::GestureRecognizerDelegate {
 public:
  enum DrawerState : unsigned { Closed = 0, Opening = 1, Open = 2, Closing = 3 };
  static constexpr double kDrawerClosedX = 30;
  static constexpr double kAnimationDuration = 0.8;
  static constexpr double kSlideDuration = 0.4;

  // The centre view's x when fully open: 30 minus the main screen's width, one value for the
  // process, set anew by every controller made.
  inline static double kBXWDrawerControllerDrawerDepth = 0;

  // initWithRightViewController:centerViewController:
  static std::shared_ptr<BXWDrawerController> initWithRightViewController(plat::ViewControllerPtr right,
                                                                          plat::ViewControllerPtr center);
  std::string className() const override { return "BXWDrawerController"; }

  const plat::ViewControllerPtr& rightViewController() const { return right_; }
  const plat::ViewControllerPtr& centerViewController() const { return center_; }
  DrawerState drawerState() const { return state_; }
  const plat::ViewPtr& rightView() const { return rightView_; }
  const std::shared_ptr<BXWDropShadowView>& centerView() const { return centerView_; }
  const std::shared_ptr<plat::TapGestureRecognizer>& tapGestureRecognizer() const { return tap_; }
  const std::shared_ptr<plat::PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

  void open();
  void close();
  // Slides the centre view out to the left, runs the block, and slides it back.
  void reloadCenterViewControllerUsingBlock(std::function<void()> block);
  // Slides the centre view out to the right, puts the page in as the centre page, slides it back.
  void replaceCenterViewControllerWithViewController(plat::ViewControllerPtr controller);

  void loadView() override;
  void viewDidLoad() override;
  bool prefersStatusBarHidden() const override;
  plat::StatusBarStyle preferredStatusBarStyle() const override;

  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  BXWDrawerController(Key, plat::ViewControllerPtr right, plat::ViewControllerPtr center);

 private:
  std::shared_ptr<BXWDrawerController> self();
  plat::ViewControllerPtr statusBarChild() const;
  void putInCenter(const plat::ViewControllerPtr& page);
  void willOpen();
  void animateOpening();
  void didOpen();
  void willClose();
  void animateClosing();
  void didClose();
  void tapGestureRecognized(plat::GestureRecognizer& recognizer);
  void panGestureRecognized(plat::GestureRecognizer& recognizer);
  void notify(void (BXWDrawerControllerPresenting::*notice)(BXWDrawerController&));
  bool isOnScreen() const;

  plat::ViewControllerPtr right_;
  plat::ViewControllerPtr center_;
  plat::ViewPtr rightView_;
  std::shared_ptr<BXWDropShadowView> centerView_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
  std::shared_ptr<plat::PanGestureRecognizer> pan_;
  DrawerState state_ = Closed;
  bool rightAppearing_ = false;
  bool rightDisappearing_ = false;
  plat::Point panGestureStartLocation_;
};
