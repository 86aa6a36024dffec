#pragma once
// The base of the forum's tool bars: a view with the skin's bar background over its whole
// bounds, a host (the screen's input component) and the input panel that holds it. A concrete
// bar creates its nodes in initToolPanel; make bars with their create() so the hook runs once
// the bar is held by a shared pointer. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/forum/editor/ForumChatInputViewDelegate.h"

class ForumInputToolPanel : public plat::View {
 public:
  static constexpr const char* kBackgroundImage = "chat_public_bottom_bg.png";

  // initWithFrame: (the flags stay NO).
  static std::shared_ptr<ForumInputToolPanel> create(plat::Rect frame);
  // initWithFrame:hasExtraBtn: and initWithFrame:isShakeWindowShow: (the flag stored only).
  static std::shared_ptr<ForumInputToolPanel> initWithFrameHasExtraBtn(plat::Rect frame, bool hasExtraBtn);
  static std::shared_ptr<ForumInputToolPanel> initWithFrameIsShakeWindowShow(plat::Rect frame,
                                                                             bool isShakeWindowShow);

  explicit ForumInputToolPanel(plat::Rect frame);
  std::string className() const override { return "ForumInputToolPanel"; }

  std::shared_ptr<ForumChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  const std::weak_ptr<ForumChatInputViewDelegate>& weakDelegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<ForumChatInputViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<ForumInputToolPanelDelegate> inputToolPanelDelegate() const {
    return toolPanelDelegate_.lock();
  }
  void setInputToolPanelDelegate(std::weak_ptr<ForumInputToolPanelDelegate> d) {
    toolPanelDelegate_ = std::move(d);
  }
  // Stored by the initialisers that take them; no forum bar reads them.
  bool hasExtraBtn() const { return hasExtraBtn_; }
  bool isShakeWindowShow() const { return isShakeWindowShow_; }
  const std::shared_ptr<plat::ImageView>& backgroundView() const { return background_; }

  // Whether the bar's text is being edited (NO for bars without text).
  virtual bool isTextViewEditing() const { return false; }

 protected:
  // Adds the background, stores the flags, then initToolPanel.
  void setUpToolPanel(bool hasExtraBtn = false, bool isShakeWindowShow = false);
  virtual void initToolPanel() {}

 private:
  std::weak_ptr<ForumChatInputViewDelegate> delegate_;
  std::weak_ptr<ForumInputToolPanelDelegate> toolPanelDelegate_;
  std::shared_ptr<plat::ImageView> background_;
  bool hasExtraBtn_ = false;
  bool isShakeWindowShow_ = false;
};
