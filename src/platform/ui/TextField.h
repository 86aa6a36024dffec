#pragma once
// A one-line text field. Typing (insertText, deleteBackward: what the keyboard and the test
// driver do) replaces the selection after asking the delegate, then sends EditingChanged and
// posts the text-did-change notification; setting the text in code asks no one and sends
// nothing. A tap makes it first responder (editing begins: EditingDidBegin, the delegate, the
// notification, the keyboard); resigning ends editing the same way. The return key asks the
// delegate's textFieldShouldReturn; when that answers true the EditingDidEndOnExit actions run,
// and when there are any the field resigns.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextEditMenu.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

class TextField;

inline constexpr const char* kTextFieldTextDidBeginEditingNotification =
    "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification =
    "UITextFieldTextDidEndEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*field*/) {}
  // `range` in UTF-16 units of the current text.
  virtual bool shouldChangeCharacters(TextField& /*field*/, Range /*range*/,
                                      const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
  virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
};

class TextField : public Control, public TextInput {
 public:
  enum class BorderStyle { None, Line, Bezel, RoundedRect };
  enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

  explicit TextField(Rect frame = {});
  std::string className() const override { return "TextField"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  // Observable key "text".
  std::string text() const override { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
  }
  // The placeholder's colour when one was given (an attributed placeholder); the platform's grey
  // otherwise.
  const std::optional<Color>& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(std::optional<Color> color) {
    placeholderColor_ = std::move(color);
    setNeedsDisplay();
  }
  const Font& font() const { return font_; }
  void setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
  }
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color) {
    textColor_ = std::move(color);
    setNeedsDisplay();
  }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment a) { alignment_ = a; }
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s) { borderStyle_ = s; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool on) { secure_ = on; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType t) { keyboardType_ = t; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType t) { returnKeyType_ = t; }
  ViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(ViewMode m) { clearButtonMode_ = m; }
  // The clear button's image for a control state (the platform's cross when none is set).
  Image clearButtonImage(unsigned state = kStateNormal) const;
  void setClearButtonImage(Image image, unsigned state = kStateNormal);
  bool clearsOnBeginEditing() const { return clearsOnBegin_; }
  void setClearsOnBeginEditing(bool on) { clearsOnBegin_ = on; }
  ViewPtr leftView() const { return leftView_; }
  void setLeftView(ViewPtr view);
  ViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(ViewMode m) {
    leftViewMode_ = m;
    setNeedsLayout();
  }
  ViewPtr rightView() const { return rightView_; }
  void setRightView(ViewPtr view);
  ViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(ViewMode m) {
    rightViewMode_ = m;
    setNeedsLayout();
  }
  ViewPtr inputAccessoryView() const { return accessory_; }
  void setInputAccessoryView(ViewPtr view) { accessory_ = std::move(view); }
  ViewPtr inputView() const { return inputView_; }
  void setInputView(ViewPtr view) { inputView_ = std::move(view); }

  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  bool isEditing() const { return editing_; }

  // TextInput.
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  Range selectedRange() const override { return selection_; }
  void setSelectedRange(Range range) override;
  // The clear button: asks textFieldShouldClear, then empties the field.
  void clear();
  // Text an input method is still composing: part of the text, but not final. setMarkedText
  // replaces the marked range (else the selection) and keeps it marked, without asking the
  // delegate; unmarkText makes it final. Both send EditingChanged. Setting the text ends it.
  std::optional<Range> markedTextRange() const { return marked_; }
  void setMarkedText(const std::string& text);
  void unmarkText();

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  // A field shown outside the view tree (an alert's) takes its input on the window that shows it.
  void setHostWindow(Window* window) { hostWindow_ = window; }
  Window* responderWindow() const override;
  bool resignFirstResponder() override;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  std::string displayText() const override;

  // Where the text is drawn, in the field's coordinates: the bounds, less 7 points on each side
  // when the field has a border. Subclasses move it; the editing rectangle follows the text
  // rectangle of this class unless overridden.
  virtual Rect textRectForBounds(const Rect& bounds) const;
  virtual Rect editingRectForBounds(const Rect& bounds) const { return TextField::textRectForBounds(bounds); }

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void beginTracking(const Touch& touch) override;
  void continueTracking(const Touch& touch) override;
  void endTracking(const Touch& touch, bool inside) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  void replace(Range range, const std::string& with);

  std::string text_;
  std::string placeholder_;
  std::optional<Color> placeholderColor_;
  std::map<unsigned, Image> clearButtonImages_;
  Font font_ = Font::systemFont(Font::kSystemFontSize);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  BorderStyle borderStyle_ = BorderStyle::None;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  ViewMode clearButtonMode_ = ViewMode::Never;
  ViewMode leftViewMode_ = ViewMode::Never;
  ViewMode rightViewMode_ = ViewMode::Never;
  ViewPtr leftView_;
  ViewPtr rightView_;
  ViewPtr accessory_;
  ViewPtr inputView_;
  std::weak_ptr<TextFieldDelegate> delegate_;
  Range selection_;
  std::optional<Range> marked_;
  Window* hostWindow_ = nullptr;
  TextEditMenu editMenu_;
  bool secure_ = false;
  bool clearsOnBegin_ = false;
  bool editing_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

// Shared by the text inputs: the text with `range` (UTF-16 units, clamped) replaced.
std::string replaceRange(const std::string& text, Range range, const std::string& with);
// The range deleteBackward removes: the selection, else the character before the caret (a
// surrogate pair whole); length 0 when nothing.
Range backwardDeletionRange(const std::string& text, Range selection);

}  // namespace plat
