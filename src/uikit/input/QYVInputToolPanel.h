#pragma once
// The base of every input bar: a view with a light grey background that stretches with it, a
// host (QYVChatInputViewDelegate) and a container (QYVInputToolPanelDelegate) that shows or
// removes the panel below the bar. Build bars with their create() so the hook initToolPanel
// runs once the bar is held by a shared pointer.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "uikit/input/QYVChatInputViewDelegate.h"

class QYVInputToolPanelDelegate {
 public:
  virtual ~QYVInputToolPanelDelegate() = default;
  virtual void changetoSmileyPanel(const plat::ViewPtr& panel) { (void)panel; }
  virtual void changetoMorePanel(const plat::ViewPtr& panel) { (void)panel; }
  virtual void removePanel() {}
};

class QYVInputToolPanel : public plat::View {
 public:
  static std::shared_ptr<QYVInputToolPanel> create(plat::Rect frame);

  explicit QYVInputToolPanel(plat::Rect frame);
  std::string className() const override { return "QYVInputToolPanel"; }

  std::shared_ptr<QYVChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVChatInputViewDelegate> d) { delegate_ = std::move(d); }
  const std::weak_ptr<QYVChatInputViewDelegate>& weakDelegate() const { return delegate_; }
  std::shared_ptr<QYVInputToolPanelDelegate> inputToolPanelDelegate() const {
    return toolPanelDelegate_.lock();
  }
  void setInputToolPanelDelegate(std::weak_ptr<QYVInputToolPanelDelegate> d) {
    toolPanelDelegate_ = std::move(d);
  }
  bool hasExtraBtn() const { return hasExtraBtn_; }
  void setHasExtraBtn(bool on) { hasExtraBtn_ = on; }

  // YES in the base.
  virtual bool isTextViewEditing() const { return true; }

 protected:
  // Adds the background; then initToolPanel.
  void setUpToolPanel();
  virtual void initToolPanel() {}

 private:
  std::weak_ptr<QYVChatInputViewDelegate> delegate_;
  std::weak_ptr<QYVInputToolPanelDelegate> toolPanelDelegate_;
  bool hasExtraBtn_ = false;
};
