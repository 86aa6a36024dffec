#pragma once
// The older alerts and action sheets: shown on the key window (recorded there, so a test finds
// them), with button titles by index and a delegate or handler told the index of the button
// pressed. Pressing a button (pressButton): clickedButtonAtIndex, the handler, then the
// dismissal (willDismiss, removed from the window, didDismiss). An alert's style can add text
// fields.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/ui/TextField.h"

namespace plat {

class AlertView;
class View;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& /*alert*/, long /*index*/) {}
  virtual void willPresent(AlertView& /*alert*/) {}
  virtual void didPresent(AlertView& /*alert*/) {}
  virtual void willDismissWithButtonIndex(AlertView& /*alert*/, long /*index*/) {}
  virtual void didDismissWithButtonIndex(AlertView& /*alert*/, long /*index*/) {}
  virtual void alertViewCancel(AlertView& /*alert*/) {}
};

class AlertView : public Object {
 public:
  enum class Style { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };
  using Handler = std::function<void(AlertView& alert, long index)>;

  // The cancel button (when given) is button 0, the others follow.
  AlertView(std::string title, std::string message, std::string cancelButtonTitle = "",
            std::vector<std::string> otherButtonTitles = {});
  std::string className() const override { return isActionSheet() ? "ActionSheet" : "AlertView"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }
  const std::string& message() const { return message_; }
  void setMessage(std::string m) { message_ = std::move(m); }
  long addButton(std::string title);
  std::size_t numberOfButtons() const { return buttons_.size(); }
  std::string buttonTitleAtIndex(long index) const;
  long cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(long i) { cancelIndex_ = i; }
  long destructiveButtonIndex() const { return destructiveIndex_; }
  void setDestructiveButtonIndex(long i) { destructiveIndex_ = i; }
  long firstOtherButtonIndex() const { return cancelIndex_ == 0 ? 1 : 0; }
  Style alertViewStyle() const { return style_; }
  void setAlertViewStyle(Style style);
  TextFieldPtr textFieldAtIndex(std::size_t index) const;
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  Value& userInfo() { return userInfo_; }

  void setDelegate(std::weak_ptr<AlertViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  // Shows on the key window (nothing without one).
  void show();
  bool isVisible() const { return visible_; }
  // Presses a button as the user does; false for an index out of range or when not shown.
  bool pressButton(long index);
  void dismissWithClickedButtonIndex(long index, bool animated);
  virtual bool isActionSheet() const { return false; }

 protected:
  friend class Window;
  void showOn(class Window* window);

 private:
  std::string title_;
  std::string message_;
  std::vector<std::string> buttons_;
  long cancelIndex_ = -1;
  long destructiveIndex_ = -1;
  Style style_ = Style::Default;
  std::vector<TextFieldPtr> fields_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  Handler handler_;
  class Window* window_ = nullptr;
  Value userInfo_;
  long tag_ = 0;
  bool visible_ = false;
};

// An action sheet: the same, shown from a view (on that view's window; not at all for a page that
// left its navigation's stack).
class ActionSheet : public AlertView {
 public:
  ActionSheet(std::string title, std::string cancelButtonTitle = "", std::string destructiveButtonTitle = "",
              std::vector<std::string> otherButtonTitles = {});
  bool isActionSheet() const override { return true; }
  void showInView(const std::shared_ptr<View>& view);
};

using AlertViewPtr = std::shared_ptr<AlertView>;

}  // namespace plat
