#pragma once
// A scrolling, many-line text input. Typing replaces the selection after the delegate's
// shouldChangeText (the return key inserts a line end the same way), then tells textViewDidChange
// and posts the text-did-change notification; setting the text in code asks no one. Tapping an
// editable text view makes it first responder (the keyboard shows). The content height is the
// text's height in the width less the container insets (8 points above and below) and padding
// (5 points at each side).

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditMenu.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

class TextView;

inline constexpr const char* kTextViewTextDidBeginEditingNotification =
    "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification =
    "UITextViewTextDidEndEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*view*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*view*/) {}
  virtual bool shouldChangeText(TextView& /*view*/, Range /*range*/, const std::string& /*replacement*/) {
    return true;
  }
  virtual void textViewDidChange(TextView& /*view*/) {}
  virtual void textViewDidChangeSelection(TextView& /*view*/) {}
};

class TextView : public ScrollView, public TextInput {
 public:
  static constexpr double kPadding = 5;

  explicit TextView(Rect frame = {});
  std::string className() const override { return "TextView"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  std::string text() const override { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string p) {
    placeholder_ = std::move(p);
    setNeedsDisplay();
  }
  const Font& font() const { return font_; }
  void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c) { textColor_ = std::move(c); }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  // Styled text: its string becomes the text; setting plain text drops the styles.
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  void setAttributedText(std::optional<AttributedString> text);
  bool isEditable() const { return editable_; }
  // A tap into the text begins editing, whatever recogniser the page has for taps elsewhere.
  bool takesSingleTaps() const override { return editable_; }
  void setEditable(bool on);
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }
  EdgeInsets textContainerInset() const { return containerInset_; }
  void setTextContainerInset(EdgeInsets e);
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
  // Whether the keyboard enables its return key only while there is text (kept for the
  // keyboard; typing a line end is not refused by the view itself).
  bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
  void setEnablesReturnKeyAutomatically(bool on) { enablesReturnKeyAutomatically_ = on; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool on) { secure_ = on; }
  ViewPtr inputAccessoryView() const { return accessory_; }
  void setInputAccessoryView(ViewPtr v) { accessory_ = std::move(v); }

  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
  std::shared_ptr<TextViewDelegate> textDelegate() const { return textDelegate_.lock(); }
  bool isEditing() const { return editing_; }

  void insertText(const std::string& text) override;
  void deleteBackward() override;
  Range selectedRange() const override { return selection_; }
  void setSelectedRange(Range range) override;

  // Input-method composition: setMarkedText replaces the marked range (or the selection) with
  // the composing text, marks it and tells textViewDidChange; the delegate's should-change is
  // not asked while composing. unmarkText commits it (textViewDidChange again). Any other edit
  // or setText ends the composition first.
  void setMarkedText(const std::string& text);
  void unmarkText();
  std::optional<Range> markedTextRange() const { return marked_; }

  bool canBecomeFirstResponder() const override { return editable_ && isUserInteractionEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

  // The text's height in this width, with the insets.
  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  std::string displayText() const override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  void replace(Range range, const std::string& with);
  void updateContentSize();

  std::string text_;
  std::optional<AttributedString> attributed_;
  std::string placeholder_;
  Font font_ = Font::systemFont(12);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  EdgeInsets containerInset_{8, 0, 8, 0};
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  bool enablesReturnKeyAutomatically_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ViewPtr accessory_;
  std::weak_ptr<TextViewDelegate> textDelegate_;
  Range selection_;
  bool editable_ = true;
  bool selectable_ = true;
  bool secure_ = false;
  TextEditMenu editMenu_;
  bool editing_ = false;
  std::optional<Range> marked_;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace plat
