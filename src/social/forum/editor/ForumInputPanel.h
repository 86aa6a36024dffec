#pragma once
// The container a forum screen puts at the bottom of its view: one tool bar on top and, when one
// is open, one main panel (smileys, pictures or more functions) below it. It is always 216
// points taller than the bar; at rest only the bar is inside the host's view (nothing in
// hidden-bar mode). It moves with the keyboard and tells the host how far its top edge moved.
// Main thread only.
//
// Keyboard frames are screen coordinates; the host's view is expected to fill the screen's
// height, as on the phone.

#include <memory>
#include <string>

#include "platform/notify/NotificationCenter.h"
#include "social/forum/editor/ForumInputToolPanel.h"
#include "uikit/input/QYVInputMainPanel.h"
#include "uikit/input/QYVInputPanelBase.h"

class ForumInputPanel : public QYVInputPanelBase<ForumInputToolPanel, ForumChatInputViewDelegate,
                                                 ForumInputToolPanelDelegate, QYVInputMainPanel> {
 public:
  static constexpr double kMainPanelHeight = 216;
  static constexpr double kAnimationDuration = 0.3;

  // initWithFrame:toolPanel: — the frame's origin and width; the height is the bar's plus 216.
  static std::shared_ptr<ForumInputPanel> create(plat::Rect frame,
                                                 std::shared_ptr<ForumInputToolPanel> toolPanel);

  explicit ForumInputPanel(plat::Rect frame);
  std::string className() const override { return "ForumInputPanel"; }

  bool needHideToolPanel() const { return needHideToolPanel_; }
  void setNeedHideToolPanel(bool on) { needHideToolPanel_ = on; }

  // Opens the panel, swaps it in place of the one shown (no movement, no report), or closes
  // the one shown for anything that is not a main panel.
  void changeMainPanel(const plat::ViewPtr& panel) override;

  void keyboardWillChangeFrame(const plat::Notification& notification) override;

 private:
  bool hidesToolPanelAtRest() const override { return needHideToolPanel_; }

  bool needHideToolPanel_ = false;
};
