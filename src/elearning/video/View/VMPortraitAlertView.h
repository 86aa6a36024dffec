#pragma once
// The player's dialog in the portrait display mode: a dark band over the embedded video with a
// one-line message and stacked buttons (at most two others above the cancel button). A press
// tells the delegate the button's index (cancel 0, the others 1 and 2) and removes the dialog;
// the cancel button also fades it first. The owner sets the frame before show and adds it after.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VMPortraitAlertView;

class VMPortraitAlertViewDelegate {
 public:
  virtual ~VMPortraitAlertViewDelegate() = default;
  virtual void VMPortraitAlertViewClickedButtonAtIndex(VMPortraitAlertView& /*view*/, long long /*index*/) {}
};

class VMPortraitAlertView : public plat::View {
 public:
  static constexpr double kButtonWidth = 170;
  static constexpr double kButtonHeight = 36;
  static constexpr double kButtonGap = 16;

  explicit VMPortraitAlertView(plat::Rect frame = {});
  static std::shared_ptr<VMPortraitAlertView> initWithTitle(
      std::string title, std::string titleImgName, std::string message,
      const std::shared_ptr<VMPortraitAlertViewDelegate>& delegate, std::string cancelButtonTitle,
      std::vector<std::string> otherBthTitles);
  std::string className() const override { return "VMPortraitAlertView"; }

  void show();
  // The band, the message and the buttons stand centred in the dialog's bounds as they are now,
  // so a dialog given a new frame (a turn of the player) keeps its buttons on it.
  void layoutSubviews() override;
  void dismissAnimated(bool animated);
  // Hides or shows with the alpha in step (0 hidden, 1 shown).
  void setAlertHidden(bool hidden);
  // The alpha goes over 0.3 s when animated, then the hidden flag follows.
  void setHiddenWithAnimated(bool hidden, bool animated);

  const std::string& message() const { return message_; }
  const std::vector<std::string>& otherBthTitles() const { return otherBthTitles_; }
  // The buttons shown, from the top (the cancel button last).
  const std::vector<std::shared_ptr<plat::Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<plat::Label>& messageLabel() const { return messageLabel_; }

 private:
  void pressed(long long index);

  std::string title_;
  std::string titleImgName_;
  std::string message_;
  std::string cancelButtonTitle_;
  std::vector<std::string> otherBthTitles_;
  std::weak_ptr<VMPortraitAlertViewDelegate> delegate_;
  std::vector<std::shared_ptr<plat::Button>> buttons_;
  std::shared_ptr<plat::Label> messageLabel_;
  std::shared_ptr<plat::View> band_;
};
