#pragma once
// What text fields and text views share: typing goes through their delegates (should-change,
// should-return), keeps a selection in UTF-16 units, and wants the keyboard while first
// responder. The test driver types through this.

#include <string>

#include "platform/ui/Geometry.h"

namespace plat {

enum class ReturnKeyType {
  Default,
  Go,
  Google,
  Join,
  Next,
  Route,
  Search,
  Send,
  Yahoo,
  Done,
  EmergencyCall,
  Continue
};
enum class KeyboardType {
  Default,
  ASCIICapable,
  NumbersAndPunctuation,
  URL,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  DecimalPad,
  Twitter,
  WebSearch
};

class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual std::string text() const = 0;
  // Replaces the selection with `text` as typing does (the delegate may refuse); "\n" is the
  // return key.
  virtual void insertText(const std::string& text) = 0;
  // Deletes the selection, or the character before the caret.
  virtual void deleteBackward() = 0;
  virtual bool hasText() const { return !text().empty(); }
  virtual Range selectedRange() const = 0;
  virtual void setSelectedRange(Range range) = 0;
};

}  // namespace plat
