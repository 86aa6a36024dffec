#pragma once
// What the add-note and note-edit screens share: a blue bar with "取消" and the submit button, a
// text input with its hint ("好记性不如烂笔头~"), a live counter (UTF-16 units, red when empty or
// past 2000) and the limit "/2000"; submit takes touches only while there is text, and past the
// limit it raises the limit alert and sends nothing. While a request is sending a spinner stands
// in for the submit button and the text greys; the spinner turns only then and stops for good
// when the screen closes. The keyboard moves the counter to H - K - 25 and back to H - 30.

#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class NoteEditorScreen : public BaseViewController, public plat::TextViewDelegate {
 public:
  static constexpr std::size_t kLimit = 2000;  // TextLimit's for a note
  static constexpr long long kCancelTag = 1;
  static constexpr long long kSubmitTag = 2;
  static constexpr double kSpinStepSeconds = 0.005;
  static constexpr const char* kNoteListNeedToUpdate = "notelistNeedToUpdate";

  void viewWillAppear(bool animated) override;
  // Gives the input the keyboard the first time the screen is on show, its counter above it.
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void defaultMsgCenter(long long tag) override;

  void textViewDidChange(plat::TextView& view) override;
  void submitTap();
  virtual void cancleTap();
  void handleKeyboardDidShow(const plat::Notification& notification);
  void handleKeyboardDidHidden();
  void startAnimation();

  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<plat::TextView>& textViewComment() const { return textViewComment_; }
  const std::shared_ptr<plat::Label>& lableTishi() const { return lableTishi_; }
  const std::shared_ptr<plat::Label>& labelCount() const { return labelCount_; }
  const std::shared_ptr<plat::Label>& labelAllowed() const { return labelAllowed_; }
  const std::shared_ptr<plat::ImageView>& animateView() const { return animateView_; }
  bool animating() const { return animating_; }
  int animationSteps() const { return animationSteps_; }
  bool closed() const { return closed_; }

 protected:
  // Builds the bar and the input with the text to start from.
  void buildEditor(const std::string& title, const std::string& text);
  // Sends the text; false when nothing could be sent.
  virtual bool send(const std::string& text) = 0;
  // The common look of a request state; true when the state is not sending.
  bool showRequestState(appfw::Message& message);
  void closeAfter(double seconds);
  void keepTipOnWindow();
  void setSubmitTouchable(bool touchable);

  std::shared_ptr<plat::TextView> textViewComment_;

 private:
  void stopSpinner();

  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::Label> lableTishi_;
  std::shared_ptr<plat::Label> labelCount_;
  std::shared_ptr<plat::Label> labelAllowed_;
  std::shared_ptr<plat::ImageView> animateView_;
  plat::TimerHandle spinTimer_;
  bool animating_ = false;
  double angle_ = 0;
  int animationSteps_ = 0;
  bool closed_ = false;
  bool keyboardTaken_ = false;
};
