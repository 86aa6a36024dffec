#pragma once
// The search fields of the section search pages: the keyboard's Search key, and a return key
// that is enabled only while the field holds text, so an empty field never returns.

#include <string>

#include "platform/ui/TextField.h"

class ForumSearchTextField : public plat::TextField {
 public:
  using plat::TextField::TextField;
  std::string className() const override { return "ForumSearchTextField"; }

  bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
  void setEnablesReturnKeyAutomatically(bool on) { enablesReturnKeyAutomatically_ = on; }
  bool isReturnKeyEnabled() const { return !enablesReturnKeyAutomatically_ || !text().empty(); }

  void insertText(const std::string& text) override;

  // The look both search pages share: the frame, the placeholder key's text, system font 15,
  // vertically centred, the Search key, the skin's background and border, and the corner radius.
  // The text starts kTextInset points in from the left border.
  static std::shared_ptr<ForumSearchTextField> make(plat::Rect frame, double cornerRadius);
  static constexpr double kTextInset = 8;

 private:
  bool enablesReturnKeyAutomatically_ = false;
};
