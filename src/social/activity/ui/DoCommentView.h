#pragma once
// The comment input overlay: a dimmed full-window backdrop with a panel near the top (header
// with title and send button, a text field with a placeholder and a count against 140). The
// send button acts on touch-down: up to 140 UTF-16 units it hands the text to the submit block
// and closes (the text stays until the owner clears it); above, it shows a HUD in the overlay
// and stays. A tap on the backdrop closes the overlay; a tap in the panel does nothing; the
// header left of the send button only hides the keyboard. The panel does not follow the
// keyboard.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "social/activity/ui/PlaceholderTextView.h"

class DoCommentView : public plat::View,
                      public plat::TextViewDelegate,
                      public plat::GestureRecognizerDelegate {
 public:
  static constexpr long kMaxLength = 140;
  static constexpr double kTallPanelHeight = 230;
  static constexpr double kShortPanelHeight = 180;

  static std::shared_ptr<DoCommentView> initWithFrame(const plat::Rect& frame);
  explicit DoCommentView(const plat::Rect& frame);
  std::string className() const override { return "DoCommentView"; }

  void showKeyboard();
  void resignKeyboard();
  void goResignKeyboard();
  void clearInputText();
  void onSubmitAction();
  void textViewDidChange(plat::TextView& view) override;
  // "<n>/140": the count orange up to 140 and red above; "/140" keeps the label's colour.
  void ctrlCharCountLbl(const std::string& counter, long textLength);
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

  std::function<void(const std::string& text)> submitBlock;
  const std::shared_ptr<plat::View>& containerView() const { return containerView_; }
  const std::shared_ptr<plat::View>& headerView() const { return headerView_; }
  const std::shared_ptr<plat::Control>& headerControl() const { return headerControl_; }
  const std::shared_ptr<plat::Button>& submitButton() const { return submitButton_; }
  const std::shared_ptr<PlaceholderTextView>& textView() const { return textView_; }
  const std::shared_ptr<plat::Label>& charCountLbl() const { return charCountLbl_; }

 private:
  void build();

  std::shared_ptr<plat::View> containerView_;
  std::shared_ptr<plat::View> headerView_;
  std::shared_ptr<plat::Control> headerControl_;
  std::shared_ptr<plat::Button> submitButton_;
  std::shared_ptr<PlaceholderTextView> textView_;
  std::shared_ptr<plat::Label> charCountLbl_;
};
