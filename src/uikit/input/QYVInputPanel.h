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
#include "uikit/input/QYVInputToolPanel.h"

class QYVInputPanel : public plat::View, public QYVInputToolPanelDelegate {
 public:
  static constexpr double kMainPanelHeight = 216;
  static constexpr float kAnimationDuration = 0.3f;

  static std::shared_ptr<QYVInputPanel> initWithFrame(plat::Rect frame,
                                                      std::shared_ptr<QYVInputToolPanel> toolPanel);

  explicit QYVInputPanel(plat::Rect frame);
  ~QYVInputPanel() override;
  std::string className() const override { return "QYVInputPanel"; }

  bool needHideToolPanel() const { return needHideToolPanel_; }
  void setNeedHideToolPanel(bool on) { needHideToolPanel_ = on; }
  std::shared_ptr<QYVChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the bar's host.
  void setDelegate(std::weak_ptr<QYVChatInputViewDelegate> host);
  const std::shared_ptr<QYVInputToolPanel>& toolPanel() const { return toolPanel_; }
  void setToolPanel(std::shared_ptr<QYVInputToolPanel> bar);
  const plat::ViewPtr& mainPanel() const { return mainPanel_; }

  void animateHide(bool hide);
  void showMainPanel();
  void hideMainPanel();

  void changetoSmileyPanel(const plat::ViewPtr& panel) override;
  void changetoMorePanel(const plat::ViewPtr& panel) override;
  void removePanel() override;

  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void keybordWillShow(const plat::Notification&) {}
  void keybordWillHide(const plat::Notification&) {}
  void keyboardWillChangeFrame(const plat::Notification& notification);

 private:
  // Moves the top edge to y, animated, telling the host the difference first.
  void slideTo(double y, plat::View::Completion completion);
  void putInPlace(const plat::ViewPtr& panel, bool smiley);
  double superHeight() const;
  double toolHeight() const;

  bool needHideToolPanel_ = false;
  std::weak_ptr<QYVChatInputViewDelegate> delegate_;
  std::shared_ptr<QYVInputToolPanel> toolPanel_;
  plat::ViewPtr mainPanel_;
};
