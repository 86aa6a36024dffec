#pragma once
// The cell of a text, system or custom message shown in one multi-line label. Short texts sit
// centred in the smallest bubble (50 × 40); a row is never lower than 60.

#include <memory>
#include <string>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/Label.h"

class ChatPlainTextCell : public MessageCell {
 public:
  ChatPlainTextCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatPlainTextCell"; }

  // The text measured with "&nbsp;" as blanks: 60 when it is lower than 30, else its height + 30.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // Sets the text (a custom message leaves the label as it is), sizes the label and the bubble.
  void willShowMessage(const IMSMessage::Ptr& message) override;

  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }
  void setContentLabel(std::shared_ptr<plat::Label> label);

  static plat::Font chatFont();
  // The widest text: the widest bubble less 35, in single precision.
  static double textWidth();

 private:
  std::shared_ptr<plat::Label> contentLabel_;
};
