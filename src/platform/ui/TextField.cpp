/*
 * Keeps the text in UTF-8 while counting ranges, caret and marked text in UTF-16 units, converting
 * at each edit. Typing, deleting, composing and the clear button end in replace, which changes the
 * text, moves the caret and then tells listeners; setText bypasses it. The editing flag, switched
 * by the first responder callbacks, gates keyboard input. Delegates and actions may release the
 * field, so methods that go on using it afterwards first take a strong reference to themselves.
 */
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Text.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"

namespace plat {

std::string replaceRange(const std::string& textUtf8, Range range, const std::string& with) {
  std::u16string u = text::toUTF16(textUtf8);
  // The start is clamped first so the subtraction below cannot wrap around. Replacing {2, 5} of
  // "abc" with "X" becomes {2, 1} and gives "abX", and a start past the end appends.
  const std::size_t start = std::min(range.location, u.size());
  const std::size_t len = std::min(range.length, u.size() - start);
  u.replace(start, len, text::toUTF16(with));
  return text::fromUTF16(u);
}

Range backwardDeletionRange(const std::string& textUtf8, Range selection) {
  if (selection.length > 0) return selection;
  const std::u16string u = text::toUTF16(textUtf8);
  const std::size_t caret = std::min(selection.location, u.size());
  // Must precede the reads below, as caret - 1 would wrap around at zero. The empty range tells
  // deleteBackward to do nothing.
  if (caret == 0) return {0, 0};
  // An emoji outside the basic plane takes two units, and removing one would leave broken text. In
  // "a😀" with the caret at 3, the range is {1, 2}. The length test comes first to keep the index
  // in range.
  const bool pair = caret >= 2 && u[caret - 1] >= 0xDC00 && u[caret - 1] <= 0xDFFF &&
                    u[caret - 2] >= 0xD800 && u[caret - 2] <= 0xDBFF;
  return pair ? Range{caret - 2, 2} : Range{caret - 1, 1};
}

TextField::TextField(Rect frame) : Control(frame) {
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

const KeyTable& TextField::classKeys() {
  // Built once, on first use, on top of the control's keys. Writing "text" by key goes through
  // setText, so it too ends a composition and sends no editing events.
  static const KeyTable table = KeyTable(&Control::classKeys())
                                    .add<TextField>(
                                        "text", [](const TextField& f) { return Value(f.text()); },
                                        [](TextField& f, const Value& v) { f.setText(v.stringValue()); });
  return table;
}

void TextField::setText(std::string text) {
  changeValueForKey("text", [&] { text_ = std::move(text); });
  // Counted after the change, so the caret lands at the end of the new text.
  selection_ = {text::utf16Length(text_), 0};
  marked_.reset();
  setNeedsDisplay();
}

void TextField::setLeftView(ViewPtr view) {
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  if (leftView_) addSubview(leftView_);
  setNeedsLayout();
}

void TextField::setRightView(ViewPtr view) {
  if (rightView_) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  if (rightView_) addSubview(rightView_);
  setNeedsLayout();
}

void TextField::setSelectedRange(Range range) {
  const std::size_t n = text::utf16Length(text_);
  // For "hello", {3, 9} becomes {3, 2} and {10, 4} becomes {5, 0}.
  const std::size_t start = std::min(range.location, n);
  selection_ = {start, std::min(range.length, n - start)};
}

void TextField::replace(Range range, const std::string& with) {
  changeValueForKey("text", [&] { text_ = replaceRange(text_, range, with); });
  // The caret goes after the inserted text: replacing {1, 3} of "hello" with "EY" gives "hEYo" and
  // caret 3. A location past the end can overshoot, as {9, 0} in "ab" with "c" gives 4, so the
  // next line clamps it to 3.
  selection_ = {std::min(range.location, text::utf16Length(text_)) + text::utf16Length(with), 0};
  selection_.location = std::min(selection_.location, text::utf16Length(text_));
  setNeedsDisplay();
  // Sent only once text and caret agree, because handlers may read both.
  sendActionsForControlEvents(kEditingChanged);
  NotificationCenter::defaultCenter()->post(kTextFieldTextDidChangeNotification, Value(shared(this)));
}

void TextField::setMarkedText(const std::string& input) {
  if (!editing_) return;
  auto keep = weak_from_this().lock();
  const Range range = marked_.value_or(selection_);
  // Marked before replacing, so EditingChanged handlers already see the text as provisional.
  // Composing "ni" in an empty field marks {0, 2}; a following "你" replaces that range and marks
  // {0, 1}.
  marked_ = Range{std::min(range.location, text::utf16Length(text_)), text::utf16Length(input)};
  const auto marked = marked_;
  replace(range, input);
  marked_ = marked;
}

void TextField::unmarkText() {
  // With nothing marked, no EditingChanged is sent. Otherwise the text stays as it is and only its
  // provisional status ends.
  if (!marked_) return;
  auto keep = weak_from_this().lock();
  marked_.reset();
  sendActionsForControlEvents(kEditingChanged);
}

void TextField::insertText(const std::string& input) {
  if (!editing_) return;
  auto keep = weak_from_this().lock();
  // Only a lone newline is the return key; a longer string containing one is inserted as text.
  if (input == "\n") {
    auto d = delegate();
    if (d && !d->textFieldShouldReturn(*this)) return;
    // Counted before the actions run, since they may add or remove actions themselves.
    const bool exits = actionCount(kEditingDidEndOnExit) > 0;
    sendActionsForControlEvents(kEditingDidEndOnExit);
    if (exits) resignFirstResponder();
    return;
  }
  // Typing ends a composition, as in the text view.
  marked_.reset();
  // A copy, so the edit uses the range the delegate was asked about even if the delegate moves the
  // selection.
  const Range range = selection_;
  if (auto d = delegate(); d && !d->shouldChangeCharacters(*this, range, input)) return;
  replace(range, input);
}

void TextField::deleteBackward() {
  if (!editing_) return;
  auto keep = weak_from_this().lock();
  const Range range = backwardDeletionRange(text_, selection_);
  // At the start of the text the delegate is not asked, as there is nothing to delete.
  if (range.length == 0) return;
  if (auto d = delegate(); d && !d->shouldChangeCharacters(*this, range, "")) return;
  replace(range, "");
}

void TextField::clear() {
  // The delegate is asked even when the field is already empty, and the field need not be editing.
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  if (text_.empty()) return;
  replace({0, text::utf16Length(text_)}, "");
}

bool TextField::canBecomeFirstResponder() const {
  return isEnabled() && isUserInteractionEnabled();
}

Window* TextField::responderWindow() const {
  if (Window* w = window()) return w;
  return hostWindow_;
}

bool TextField::becomeFirstResponder() {
  // A field that already has the focus succeeds without asking the delegate again. The delegate
  // comes last, after the checks that could refuse the focus anyway.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder() || !responderWindow()) return false;
  if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  return Control::becomeFirstResponder();
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
  return Control::resignFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  auto keep = weak_from_this().lock();
  // Set before the callbacks, so a handler that inserts text as editing begins is not turned away.
  editing_ = true;
  // Clearing here asks no textFieldShouldClear and sends no EditingChanged.
  if (clearsOnBegin_ && !text_.empty()) changeValueForKey("text", [&] { text_.clear(); });
  selection_ = {text::utf16Length(text_), 0};
  sendActionsForControlEvents(kEditingDidBegin);
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  NotificationCenter::defaultCenter()->post(kTextFieldTextDidBeginEditingNotification, Value(shared(this)));
}

void TextField::didResignFirstResponder() {
  auto keep = weak_from_this().lock();
  // Cleared first, so typing from the end-of-editing handlers has no effect.
  editing_ = false;
  sendActionsForControlEvents(kEditingDidEnd);
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  NotificationCenter::defaultCenter()->post(kTextFieldTextDidEndEditingNotification, Value(shared(this)));
}

void TextField::beginTracking(const Touch& touch) {
  if (isEnabled()) editMenu_.pressBegan(shared(this), touch.windowLocation());
}

void TextField::continueTracking(const Touch& touch) {
  editMenu_.pressMoved(touch.windowLocation());
}

void TextField::endTracking(const Touch&, bool inside) {
  // Runs wherever the finger lifts, because it also cancels the timer. True means the hold already
  // brought the menu and the focus, so the lift is not treated as a tap.
  if (editMenu_.pressEnded()) return;
  if (inside && isEnabled()) becomeFirstResponder();
}

void TextField::touchesCancelled(const TouchSet& touches, const Event& event) {
  // The result is ignored: this only keeps a cancelled touch from opening the menu later.
  editMenu_.pressEnded();
  Control::touchesCancelled(touches, event);
}

void TextField::layoutSubviews() {
  const Rect b = bounds();
  // Never matches none of the tests, so it hides the view.
  auto shows = [&](ViewMode m) {
    return m == ViewMode::Always || (m == ViewMode::WhileEditing && editing_) ||
           (m == ViewMode::UnlessEditing && !editing_);
  };
  if (leftView_) {
    leftView_->setHidden(!shows(leftViewMode_));
    const Rect f = leftView_->frame();
    leftView_->setFrame({{0, b.midY() - f.height() / 2}, f.size});
  }
  if (rightView_) {
    rightView_->setHidden(!shows(rightViewMode_));
    const Rect f = rightView_->frame();
    rightView_->setFrame({{b.maxX() - f.width(), b.midY() - f.height() / 2}, f.size});
  }
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
  return borderStyle_ == BorderStyle::None ? bounds : bounds.insetBy(7, 0);
}

Image TextField::clearButtonImage(unsigned state) const {
  // A state without its own image gives an empty one, with no fallback to the normal state's.
  const auto found = clearButtonImages_.find(state);
  return found == clearButtonImages_.end() ? Image() : found->second;
}

void TextField::setClearButtonImage(Image image, unsigned state) {
  clearButtonImages_[state] = std::move(image);
  setNeedsDisplay();
}

Size TextField::sizeThatFits(Size) const {
  // An empty field is measured by its placeholder, and the offered size is ignored. Rounding up
  // keeps a fractional width such as 41.2 from cutting off the last glyph.
  const std::string& shown = text_.empty() ? placeholder_ : text_;
  return {std::ceil(TextMetrics::width(shown, font_)), std::ceil(TextMetrics::lineHeight(font_))};
}

std::string TextField::displayText() const {
  // Brackets tell a placeholder from typed text, and it is readable even in a secure field.
  if (text_.empty()) return placeholder_.empty() ? "" : "[" + placeholder_ + "]";
  if (!secure_) return text_;
  std::string dots;
  // One dot per UTF-16 unit, so "a😀" shows three.
  for (std::size_t i = 0; i < text::utf16Length(text_); ++i)
    dots += "•";
  return dots;
}

}  // namespace plat
