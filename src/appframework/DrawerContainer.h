#pragma once
// A side-drawer container: a centre screen with a left drawer beside it. Opening slides the
// centre right by the drawer's width and shows the drawer; closing puts it back. Moves complete
// at once (their completions run before the call returns), so the state is always readable.
// The open gesture is a pan allowed where the mask says: on the navigation bar, on the centre
// view, from the bezel, or custom (all four: 30). A screen finds the container holding it with
// containerOf; without one every drawer operation of a screen does nothing. The drawer is on
// screen only while it is open: it hears its appearance as it opens and closes.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace appfw {

enum class DrawerSide { None, Left };

enum DrawerGestureMode : unsigned {
  kDrawerGestureNone = 0,
  kDrawerGesturePanningNavigationBar = 1 << 1,
  kDrawerGesturePanningCenterView = 1 << 2,
  kDrawerGestureBezelPanningCenterView = 1 << 3,
  kDrawerGestureCustom = 1 << 4,
  kDrawerGestureAll = kDrawerGesturePanningNavigationBar | kDrawerGesturePanningCenterView |
                      kDrawerGestureBezelPanningCenterView | kDrawerGestureCustom,
  // Close modes only: a tap on the centre's top bar or on the rest of it, beside the open drawer.
  kDrawerGestureTapNavigationBar = 1 << 5,
  kDrawerGestureTapCenterView = 1 << 6,
  kDrawerCloseGestureAll = kDrawerGestureAll | kDrawerGestureTapNavigationBar | kDrawerGestureTapCenterView,
};

class DrawerContainer : public plat::ViewController, public plat::GestureRecognizerDelegate {
 public:
  using Completion = std::function<void(bool finished)>;
  static constexpr double kDefaultDrawerWidth = 280;

  DrawerContainer(plat::ViewControllerPtr center, plat::ViewControllerPtr leftDrawer);
  std::string className() const override { return "DrawerContainer"; }

  // The container holding the screen (it or one of its parents), or nullptr.
  static std::shared_ptr<DrawerContainer> containerOf(const plat::ViewController& screen);

  const plat::ViewControllerPtr& centerViewController() const { return center_; }
  const plat::ViewControllerPtr& leftDrawerViewController() const { return left_; }
  DrawerSide openSide() const { return openSide_; }
  bool isOpen() const { return openSide_ != DrawerSide::None; }

  void toggleDrawerSide(DrawerSide side, bool animated, Completion completion = nullptr);
  void openDrawerSide(DrawerSide side, bool animated, Completion completion = nullptr);
  void closeDrawerAnimated(bool animated, Completion completion = nullptr);
  // Replaces the centre; with the close animation the drawer closes as well.
  void setCenterViewController(plat::ViewControllerPtr center, bool withCloseAnimation,
                               Completion completion = nullptr);

  unsigned openDrawerGestureModeMask() const { return openMask_; }
  void setOpenDrawerGestureModeMask(unsigned mask) { openMask_ = mask; }
  unsigned closeDrawerGestureModeMask() const { return closeMask_; }
  void setCloseDrawerGestureModeMask(unsigned mask) { closeMask_ = mask; }
  // Whether a pan of that kind may open the drawer now.
  bool canOpenWithGesture(DrawerGestureMode mode) const;
  // A person's pan that opens the drawer (when the mask allows it); answers whether it opened.
  bool panToOpen(DrawerGestureMode mode);
  // The kind of pan that starts at a point of the container's view: on the centre's top bar
  // (its first 64 points), from the left bezel, or on the centre's view.
  DrawerGestureMode gestureModeAt(plat::Point point) const;

  // The pan across the container: rightward opens the drawer where the open mask allows the
  // pan's kind, leftward closes it where the close mask does; up and down are left to the
  // screens' own scrolling.
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  // Beside the centre's own scrolling, which keeps the vertical part of the move.
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer, plat::GestureRecognizer&) override {
    return &recognizer == pan_.get();
  }
  const std::shared_ptr<plat::PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  const std::shared_ptr<plat::TapGestureRecognizer>& tapGestureRecognizer() const { return tap_; }

  double maximumLeftDrawerWidth() const { return drawerWidth_; }
  void setMaximumLeftDrawerWidth(double width);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  // The centre, and the drawer only while it is open: a closed drawer is off screen.
  std::vector<plat::ViewControllerPtr> appearanceChildren() override;

 private:
  bool isOnScreen() const;
  void setOpenSide(DrawerSide side);
  void install(const plat::ViewControllerPtr& controller);
  void place();
  void panned(plat::GestureRecognizer& recognizer);

  plat::ViewControllerPtr center_;
  plat::ViewControllerPtr left_;
  DrawerSide openSide_ = DrawerSide::None;
  unsigned openMask_ = kDrawerGestureNone;
  unsigned closeMask_ = kDrawerGestureNone;
  double drawerWidth_ = kDefaultDrawerWidth;
  std::shared_ptr<plat::PanGestureRecognizer> pan_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
  DrawerGestureMode panMode_ = kDrawerGestureNone;
};

}  // namespace appfw
