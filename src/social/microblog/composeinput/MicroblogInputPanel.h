#pragma once
// The strip at the bottom of the composer page: the tool bar on top and a 220-point slot for
// one main panel (smileys or more functions) below it. At rest only the bar shows (top at
// H − 44); with a main panel its top is at H − 264; with the keyboard the bar sits on the
// keyboard. Every move of its top edge is reported to the delegate. Main thread only.
//
// Keyboard frames are screen coordinates; the page's view is expected to fill the screen's
// height, as on the phone.

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "social/microblog/composeinput/MicroblogInputToolPanel.h"
#include "uikit/input/QYVInputMainPanel.h"

class MicroblogInputPanel : public plat::View, public MicroblogInputToolPanelDelegate {
 public:
  static constexpr double kMainPanelHeight = 220;
  static constexpr double kAnimationDuration = 0.3;

  // initWithFrame:toolPanel: — the frame's origin and width; the height is the bar's plus 220.
  static std::shared_ptr<MicroblogInputPanel> initWithFrame(
      plat::Rect frame, std::shared_ptr<MicroblogInputToolPanel> toolPanel);

  explicit MicroblogInputPanel(plat::Rect frame);
  ~MicroblogInputPanel() override;
  std::string className() const override { return "MicroblogInputPanel"; }

  std::shared_ptr<ChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the bar's delegate.
  void setDelegate(std::weak_ptr<ChatInputViewDelegate> host);
  const std::shared_ptr<MicroblogInputToolPanel>& toolPanel() const { return toolPanel_; }
  // A new bar takes over the old bar's delegate.
  void setToolPanel(std::shared_ptr<MicroblogInputToolPanel> bar);
  const std::shared_ptr<QYVInputMainPanel>& mainPanel() const { return mainPanel_; }
  bool needHideToolPanel = false;
  bool isShowKeyBord() const { return isShowKeyBord_; }
  bool isShowMainPanel() const { return isShowMainPanel_; }
  bool keyBoardIsShow() const { return isShowKeyBord_ || isShowMainPanel_; }

  // Puts the panel in the slot (a swap moves nothing), or hides the one shown for anything that
  // is not a main panel. The buttons do not toggle.
  void changeMainPanel(const plat::ViewPtr& panel) override;
  void showMainPanel();
  // Slides down; the main panel leaves when the slide ends.
  void hideMainPanel();

  // Drops the three keyboard observers and registers them again, so they are never doubled.
  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void keybordWillShow(const plat::Notification& notification);
  void keybordWillHide(const plat::Notification& notification);
  void keyboardWillChangeFrame(const plat::Notification& notification);

 private:
  void slideTo(double y, plat::View::Completion completion);
  double hostHeight() const;
  double toolHeight() const;

  std::weak_ptr<ChatInputViewDelegate> delegate_;
  std::shared_ptr<MicroblogInputToolPanel> toolPanel_;
  std::shared_ptr<QYVInputMainPanel> mainPanel_;
  bool isShowKeyBord_ = false;
  bool isShowMainPanel_ = false;
};
