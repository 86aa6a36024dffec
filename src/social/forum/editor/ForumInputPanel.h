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

class ForumInputPanel : public plat::View, public ForumInputToolPanelDelegate {
 public:
  static constexpr double kMainPanelHeight = 216;
  static constexpr double kAnimationDuration = 0.3;

  // initWithFrame:toolPanel: — the frame's origin and width; the height is the bar's plus 216.
  static std::shared_ptr<ForumInputPanel> create(plat::Rect frame,
                                                 std::shared_ptr<ForumInputToolPanel> toolPanel);

  explicit ForumInputPanel(plat::Rect frame);
  ~ForumInputPanel() override;
  std::string className() const override { return "ForumInputPanel"; }

  bool needHideToolPanel() const { return needHideToolPanel_; }
  void setNeedHideToolPanel(bool on) { needHideToolPanel_ = on; }
  std::shared_ptr<ForumChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the bar's host.
  void setDelegate(std::weak_ptr<ForumChatInputViewDelegate> host);
  const std::shared_ptr<ForumInputToolPanel>& toolPanel() const { return toolPanel_; }
  // A new bar takes over the old bar's host.
  void setToolPanel(std::shared_ptr<ForumInputToolPanel> bar);
  const std::shared_ptr<QYVInputMainPanel>& mainPanel() const { return mainPanel_; }

  // Opens the panel, swaps it in place of the one shown (no movement, no report), or closes
  // the one shown for anything that is not a main panel.
  void changeMainPanel(const plat::ViewPtr& panel) override;
  void showMainPanel();
  // Slides down; the main panel is removed when the slide ends.
  void hideMainPanel();

  void addObserverForUIKeyboard();
  void removeObserverForUIKeyboard();
  void keyboardWillChangeFrame(const plat::Notification& notification);

 private:
  void slideTo(double y, plat::View::Completion completion);
  double hostHeight() const;
  double toolHeight() const;

  bool needHideToolPanel_ = false;
  std::weak_ptr<ForumChatInputViewDelegate> delegate_;
  std::shared_ptr<ForumInputToolPanel> toolPanel_;
  std::shared_ptr<QYVInputMainPanel> mainPanel_;
};
