#pragma once
// The view a host screen puts at its bottom edge to carry an input bar and, directly below it,
// at most one main panel (the smiley panel or the more-function panel). It is 216 points taller
// than the bar; at rest only the bar is inside the host's view. It slides so that the bar sits
// on whatever holds the bottom of the screen (nothing, the keyboard or a main panel) and tells
// the host every movement. Main thread only.
//
// Keyboard frames are screen coordinates and are compared with the container's place in its
// superview as they are: the host's view is expected to fill the screen's height.

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "uikit/input/QYVInputPanelBase.h"
#include "uikit/input/QYVInputToolPanel.h"

class QYVInputPanel : public QYVInputPanelBase<QYVInputToolPanel, QYVChatInputViewDelegate,
                                               QYVInputToolPanelDelegate, plat::View> {
 public:
  static constexpr double kMainPanelHeight = 216;
  static constexpr float kAnimationDuration = 0.3f;

  static std::shared_ptr<QYVInputPanel> initWithFrame(plat::Rect frame,
                                                      std::shared_ptr<QYVInputToolPanel> toolPanel);

  explicit QYVInputPanel(plat::Rect frame);
  std::string className() const override { return "QYVInputPanel"; }

  bool needHideToolPanel() const { return needHideToolPanel_; }
  void setNeedHideToolPanel(bool on) { needHideToolPanel_ = on; }

  void animateHide(bool hide);
  // Without a main panel it makes room for one of the slot's height.
  void showMainPanel() override;

  void changetoSmileyPanel(const plat::ViewPtr& panel) override;
  void changetoMorePanel(const plat::ViewPtr& panel) override;
  void removePanel() override;

  using QYVInputPanelBase::keybordWillHide;
  using QYVInputPanelBase::keybordWillShow;
  void keyboardWillChangeFrame(const plat::Notification& notification) override;

 private:
  bool hidesToolPanelAtRest() const override { return needHideToolPanel_; }
  void putInPlace(const plat::ViewPtr& panel, bool smiley);

  bool needHideToolPanel_ = false;
};
