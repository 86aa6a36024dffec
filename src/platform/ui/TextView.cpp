/*
 * Keeps the text, selection and composing range of a multi-line input in step with its content
 * height. Edits by typing, deleting and composing meet in replace, which changes the text, places
 * the caret, measures again and only then tells the delegate and posts the notification. They are
 * ignored unless editing_ is set, which happens when the view becomes first responder and ends
 * when it resigns. Ranges count UTF-16 units, while the text itself is a std::string, so lengths
 * come from text::utf16Length and not from size().
 */
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextField.h"

namespace plat {

TextView::TextView(Rect frame) : ScrollView(frame) {
  setAlwaysBounceVertical(false);
}

// Chains to the scroll view's keys. Writing "text" through its key runs setText, so it drops
// styles and ends a composition like a direct call.
const KeyTable& TextView::classKeys() {
  static const KeyTable table = KeyTable(&ScrollView::classKeys())
                                    .add<TextView>(
                                        "text", [](const TextView& t) { return Value(t.text()); },
                                        [](TextView& t, const Value& v) { t.setText(v.stringValue()); });
  return table;
}

// Both classes are given the same object: textDelegate_ serves the text callbacks and the base
// class the scrolling ones. The member is weak, so the view does not keep its delegate alive.
void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  textDelegate_ = delegate;
  std::weak_ptr<ScrollViewDelegate> sd = delegate.lock();
  ScrollView::setDelegate(sd);
}

// Styles and composition are cleared before the change is announced, so an observer of "text" does
// not meet them beside the new string. The caret goes to the end.
void TextView::setText(std::string text) {
  attributed_.reset();
  marked_.reset();
  changeValueForKey("text", [&] { text_ = std::move(text); });
  selection_ = {text::utf16Length(text_), 0};
  updateContentSize();
  setNeedsDisplay();
}

void TextView::setFont(Font font) {
  font_ = std::move(font);
  updateContentSize();
}

// Giving up first responder goes through resignFirstResponder, so the delegate is asked here too.
void TextView::setEditable(bool on) {
  editable_ = on;
  if (!on && isFirstResponder()) resignFirstResponder();
}

// The order matters: setText clears attributed_, so the styles must be stored after it.
void TextView::setAttributedText(std::optional<AttributedString> text) {
  setText(text ? text->string() : std::string());
  attributed_ = std::move(text);
}

void TextView::setTextContainerInset(EdgeInsets e) {
  containerInset_ = e;
  updateContentSize();
}

// Clamps the range to the text. With 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0};
// taking the length against n - start avoids adding location and length, which could overflow.
void TextView::setSelectedRange(Range range) {
  const std::size_t n = text::utf16Length(text_);
  const std::size_t start = std::min(range.location, n);
  selection_ = {start, std::min(range.length, n - start)};
  if (auto d = textDelegate()) d->textViewDidChangeSelection(*this);
}

// A width of 0 or less means the current width; the given height is not used. At width 320 with
// the default insets the text wraps in 320 - 0 - 0 - 10 = 310 points, and a text 30.2 high gives
// ceil(30.2 + 16) = 47. Empty text is measured as one space, so the font still counts.
Size TextView::sizeThatFits(Size size) const {
  const double width = size.width > 0 ? size.width : bounds().width();
  const double inner = std::max(0.0, width - containerInset_.left - containerInset_.right - 2 * kPadding);
  const Size text = TextMetrics::boundingSize(text_.empty() ? std::string(" ") : text_, font_, inner);
  return {width, std::ceil(text.height + containerInset_.top + containerInset_.bottom)};
}

void TextView::updateContentSize() {
  setContentSize(sizeThatFits({bounds().width(), 0}));
}

// A new width changes where lines wrap, so the content height is worked out again on each layout.
void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  updateContentSize();
}

// The shared end of every user edit; callers have already checked editing_ and asked the delegate
// where that is due. The caret lands after the inserted text: putting "abc" at location 2 leaves
// it at 5.
void TextView::replace(Range range, const std::string& with) {
  changeValueForKey("text", [&] { text_ = replaceRange(text_, range, with); });
  selection_ = {std::min(range.location + text::utf16Length(with), text::utf16Length(text_)), 0};
  updateContentSize();
  setNeedsDisplay();
  if (auto d = textDelegate()) d->textViewDidChange(*this);
  NotificationCenter::defaultCenter()->post(kTextViewTextDidChangeNotification, Value(shared(this)));
}

// Each call replaces what the previous one marked. With {2, 1} marked, the input "ab" replaces
// that unit, marks {2, 2} and leaves the caret at 4. The mark is set before replace, so the
// delegate can already read it in textViewDidChange.
void TextView::setMarkedText(const std::string& input) {
  if (!editing_) return;
  auto keep = weak_from_this().lock();
  const Range range = marked_.value_or(selection_);
  marked_ = Range{range.location, text::utf16Length(input)};
  const auto marked = marked_;
  replace(range, input);
  marked_ = marked;
}

void TextView::unmarkText() {
  if (!marked_) return;
  // Holds the view through the callbacks, which may drop its last other owner.
  auto keep = weak_from_this().lock();
  marked_.reset();
  if (auto d = textDelegate()) d->textViewDidChange(*this);
  NotificationCenter::defaultCenter()->post(kTextViewTextDidChangeNotification, Value(shared(this)));
}

void TextView::insertText(const std::string& input) {
  if (!editing_) return;
  marked_.reset();
  auto keep = weak_from_this().lock();
  // The range is copied before the delegate is asked, so the range it approves is the one
  // replaced.
  const Range range = selection_;
  if (auto d = textDelegate(); d && !d->shouldChangeText(*this, range, input)) return;
  replace(range, input);
}

void TextView::deleteBackward() {
  if (!editing_) return;
  marked_.reset();
  auto keep = weak_from_this().lock();
  const Range range = backwardDeletionRange(text_, selection_);
  // With nothing to delete, the delegate is neither asked nor told.
  if (range.length == 0) return;
  if (auto d = textDelegate(); d && !d->shouldChangeText(*this, range, "")) return;
  replace(range, "");
}

// The delegate is asked last, once the view is known to be able to take the role. A view that
// already has it answers true without asking again.
bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !window()) return false;
  if (auto d = textDelegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  return ScrollView::becomeFirstResponder();
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = textDelegate(); d && !d->textViewShouldEndEditing(*this)) return false;
  return ScrollView::resignFirstResponder();
}

void TextView::didBecomeFirstResponder() {
  auto keep = weak_from_this().lock();
  editing_ = true;
  // Editing starts with the caret at the end; this move does not call textViewDidChangeSelection.
  selection_ = {text::utf16Length(text_), 0};
  if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
  NotificationCenter::defaultCenter()->post(kTextViewTextDidBeginEditingNotification, Value(shared(this)));
}

void TextView::didResignFirstResponder() {
  auto keep = weak_from_this().lock();
  editing_ = false;
  if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
  NotificationCenter::defaultCenter()->post(kTextViewTextDidEndEditingNotification, Value(shared(this)));
}

void TextView::touchesBegan(const TouchSet& touches, const Event& event) {
  if (editable_ && touches.size() == 1) editMenu_.pressBegan(shared(this), touches.front()->windowLocation());
  ScrollView::touchesBegan(touches, event);
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event) {
  if (!touches.empty()) editMenu_.pressMoved(touches.front()->windowLocation());
  ScrollView::touchesMoved(touches, event);
}

void TextView::touchesCancelled(const TouchSet& touches, const Event& event) {
  editMenu_.pressEnded();
  ScrollView::touchesCancelled(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
  // When the edit menu claims the press, the touch stops here and does not begin editing.
  if (editMenu_.pressEnded()) return;
  if (editable_) {
    becomeFirstResponder();
    return;
  }
  ScrollView::touchesEnded(touches, event);
}

// An empty view shows its placeholder in brackets, so "Note" reads "[Note]".
std::string TextView::displayText() const {
  if (text_.empty()) return placeholder_.empty() ? "" : "[" + placeholder_ + "]";
  return text_;
}

}  // namespace plat
