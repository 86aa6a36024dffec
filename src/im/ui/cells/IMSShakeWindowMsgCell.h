#pragma once
// The cell of a shake-window nudge: a small bubble with the shake icon and one line saying that
// the user, or the other party, shook the window.

#include <memory>
#include <string>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class IMSShakeWindowMsgCell : public MessageCell {
 public:
  static constexpr double kIconSide = 28;

  IMSShakeWindowMsgCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "IMSShakeWindowMsgCell"; }
  static std::string identifier() { return "IMSShakeWindowMsgCell"; }

  // 68 while the chat font's rounded-up line height L is below 28, else L + 40.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // Colour, text, icon and its offset by side, and the bubble's size.
  void willShowMessage(const IMSMessage::Ptr& message) override;

  const std::shared_ptr<plat::ImageView>& shakeWindowIcon() const { return shakeWindowIcon_; }
  const std::shared_ptr<plat::Label>& shakeWindowTextLabel() const { return shakeWindowTextLabel_; }
  // The icon's offset from the bubble's left edge.
  double iconLeftOffset() const { return iconLeft_; }

 private:
  // The rounded-up line height of the system font of a whole-point size, worked out once per
  // size for the life of the process.
  static double lineHeightForSize(int size);

  std::shared_ptr<plat::ImageView> shakeWindowIcon_;
  std::shared_ptr<plat::Label> shakeWindowTextLabel_;
  double iconLeft_ = 20;
};
