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
#include "uikit/input/QYVInputPanelBase.h"

class MicroblogInputPanel : public QYVInputPanelBase<MicroblogInputToolPanel, ChatInputViewDelegate,
                                                     MicroblogInputToolPanelDelegate, QYVInputMainPanel> {
 public:
  static constexpr double kMainPanelHeight = 220;
  static constexpr double kAnimationDuration = 0.3;

  // initWithFrame:toolPanel: — the frame's origin and width; the height is the bar's plus 220.
  static std::shared_ptr<MicroblogInputPanel> initWithFrame(
      plat::Rect frame, std::shared_ptr<MicroblogInputToolPanel> toolPanel);

  explicit MicroblogInputPanel(plat::Rect frame);
  std::string className() const override { return "MicroblogInputPanel"; }

  bool needHideToolPanel = false;
  bool isShowKeyBord() const { return isShowKeyBord_; }
  bool isShowMainPanel() const { return isShowMainPanel_; }
  bool keyBoardIsShow() const { return isShowKeyBord_ || isShowMainPanel_; }

  // Puts the panel in the slot (a swap moves nothing), or hides the one shown for anything that
  // is not a main panel. The buttons do not toggle.
  void changeMainPanel(const plat::ViewPtr& panel) override;
  void showMainPanel() override;
  // Slides down; the main panel leaves when the slide ends, unless one was shown meanwhile.
  void hideMainPanel() override;

  void keybordWillShow(const plat::Notification& notification) override;
  void keybordWillHide(const plat::Notification& notification) override;
  void keyboardWillChangeFrame(const plat::Notification& notification) override;

 private:
  bool hidesToolPanelAtRest() const override { return needHideToolPanel; }
  bool keepsMainPanelAfterSlide() const override { return isShowMainPanel_; }

  bool isShowKeyBord_ = false;
  bool isShowMainPanel_ = false;
};
