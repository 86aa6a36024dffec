#pragma once
// A many-line text input that grows with its text: from its height at creation (one line) up to
// a maximum height, scrolling beyond it. Each height change is announced to the delegate before
// it happens and then animated; every change of the text is reported, text set in code too.
// Every edit (typing, deleting, the return key) is first offered to the delegate, whose false
// refuses it; for the return key the delegate is then asked whether it handles the return, and a
// handled return inserts no line end. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/TextView.h"

namespace plat {

class GrowingTextView;

class GrowingTextViewDelegate {
 public:
  virtual ~GrowingTextViewDelegate() = default;
  virtual void growingTextViewWillChangeHeight(GrowingTextView& view, float height) {
    (void)view, (void)height;
  }
  virtual void growingTextViewDidChange(GrowingTextView& view) { (void)view; }
  virtual bool growingTextViewShouldChangeText(GrowingTextView& view, Range range,
                                               const std::string& replacement) {
    (void)view, (void)range, (void)replacement;
    return true;
  }
  // True: the return is handled and inserts nothing.
  virtual bool growingTextViewShouldReturn(GrowingTextView& view) {
    (void)view;
    return false;
  }
};

class GrowingTextView : public View {
 public:
  static constexpr double kAnimationDuration = 0.1;

  static std::shared_ptr<GrowingTextView> create(Rect frame);
  explicit GrowingTextView(Rect frame);
  std::string className() const override { return "GrowingTextView"; }

  // The text view inside, filling this view.
  const std::shared_ptr<TextView>& internalTextView() const { return textView_; }

  std::string text() const { return textView_->text(); }
  // Replaces the text (caret at the end) and reports the change as typing would.
  void setText(std::string text);
  // The text view's text without a report (the height follows).
  void replaceTextSilently(std::string text, Range selection);
  Range selectedRange() const { return textView_->selectedRange(); }
  void setSelectedRange(Range range) { textView_->setSelectedRange(range); }
  void setPlaceholder(std::string placeholder) { textView_->setPlaceholder(std::move(placeholder)); }
  const std::string& placeholder() const { return textView_->placeholder(); }

  double maxHeight() const { return maxHeight_; }
  void setMaxHeight(double h) { maxHeight_ = h; }
  double minHeight() const { return minHeight_; }
  bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
  void setEnablesReturnKeyAutomatically(bool on) { enablesReturnKeyAutomatically_ = on; }
  // Whether the return key may be pressed now (not while the text is empty when it is automatic).
  bool isReturnKeyEnabled() const { return !enablesReturnKeyAutomatically_ || !text().empty(); }
  bool autocorrection() const { return autocorrection_; }
  void setAutocorrection(bool on) { autocorrection_ = on; }

  void setDelegate(std::weak_ptr<GrowingTextViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<GrowingTextViewDelegate> delegate() const { return delegate_.lock(); }

  bool becomeFirstResponder() override { return textView_->becomeFirstResponder(); }
  bool resignFirstResponder() override { return textView_->resignFirstResponder(); }
  // Whether the text view inside has the focus.
  bool isTextFirstResponder() const { return textView_->isFirstResponder(); }

  // The height the text wants, within the limits.
  double fittingHeight() const;
  // Grows or shrinks to the text.
  void refreshHeight();

 private:
  class Inner;
  void build();
  void textChanged();

  std::shared_ptr<TextView> textView_;
  std::shared_ptr<Inner> inner_;
  std::weak_ptr<GrowingTextViewDelegate> delegate_;
  double minHeight_;
  double maxHeight_ = 70;
  bool enablesReturnKeyAutomatically_ = false;
  bool autocorrection_ = true;
};

}  // namespace plat
