#pragma once
// One alert with the calling shape of the older alert view — title, message, a delegate told the
// index of the button tapped, a tag — shown as an alert controller on systems from 8.0 on and as
// the older alert view before. Indexes: the cancel button is 0 and the others follow from 1;
// without a cancel title the others count from 0. The delegate always receives the same alert
// view object, which carries the shim's tag, so a screen that asks several questions tells the
// answers apart by tag.
//
// The caller keeps no reference: a shown alert keeps its shim until a button is tapped or it is
// dismissed. The shim holds its screen weakly; an alert controller it presented belongs to that
// screen, so a screen that goes away takes its alert and the shim with it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

// It is never placed on screen, so it is a plain object that carries a tag.
class ZUQUIAlertView : public plat::Object, public plat::AlertViewDelegate {
 public:
  // A delegate that is a view controller also presents the alert.
  static std::shared_ptr<ZUQUIAlertView> initWithTitle(
      const std::string& title, const std::string& message,
      const std::shared_ptr<plat::AlertViewDelegate>& delegate, const std::string& cancelButtonTitle,
      const std::vector<std::string>& otherButtonTitles);
  std::string className() const override { return "ZUQUIAlertView"; }

  void show();
  // Older systems: dismisses the alert view with that index (reported as a tap would be); newer
  // ones: the presenting screen dismisses the alert, reporting nothing.
  void dismissWithClickedButtonIndex(long index, bool animated);
  long tag() const { return tag_; }
  void setTag(long tag);
  // The screen to present from when the delegate is no view controller: the root or nearest
  // controller of the key window, or of the first window of normal level when the key window is
  // of another level.
  static std::shared_ptr<plat::ViewController> getCurrentVC();

  std::shared_ptr<plat::AlertViewDelegate> myDelegate() const { return myDelegate_.lock(); }
  const std::shared_ptr<plat::AlertView>& tempAlertView() const { return tempAlertView_; }
  const std::shared_ptr<plat::AlertView>& myUIAlertView() const { return myUIAlertView_; }
  // The alert controller until it is presented, then while its screen holds it.
  std::shared_ptr<plat::AlertController> myUIAlertController() const {
    return myUIAlertController_ ? myUIAlertController_ : presentedController_.lock();
  }

  // The older view's taps arrive here and go on to the delegate.
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

 private:
  ZUQUIAlertView() = default;
  void report(long index);
  void letGo();

  // What the alert controller's buttons hold: the shim while the alert is shown.
  struct Anchor {
    std::shared_ptr<ZUQUIAlertView> shim;
  };

  std::weak_ptr<plat::ViewController> superVC_;
  std::weak_ptr<plat::AlertViewDelegate> myDelegate_;
  std::shared_ptr<plat::AlertView> tempAlertView_;
  std::shared_ptr<plat::AlertView> myUIAlertView_;
  // Held here until presented; then only the presenting screen holds it.
  std::shared_ptr<plat::AlertController> myUIAlertController_;
  std::weak_ptr<plat::AlertController> presentedController_;
  // Owned by the controller's buttons only, so that no cycle keeps the shown shim.
  std::weak_ptr<Anchor> anchor_;
  std::shared_ptr<ZUQUIAlertView> keepAlive_;
  long tag_ = 0;
};
