#pragma once
// The feedback form: a suggestion of at most 200 characters (counted after trimming blanks and
// line breaks) and an optional telephone number or e-mail address for the reply. Submitting checks
// the network, the text and the contact, builds the feedback record ({"content": the text as typed,
// "contact": {"plain": the contact}} with "contact" only for a contact given) and hands it to the
// feedback sender, which answers through postFinishedWithError on the main thread.
//
// setFeedbackClient (called once when the view loads) sets up the transport: unless an opener
// gave a sender with setFeedbackSender, the record goes to the e-learning main service
// (SuggestionFeedbackModel). Without a sender a submission fails at once, so the learner is not
// left under a loading tip; a failed one keeps what was typed. While a submission is outstanding
// a second press of the submit button does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class SuggestionFeedbackModel;

class SuggestionFeedback : public BaseViewController, public plat::TextViewDelegate {
 public:
  static constexpr int kMaxLength = 200;
  static constexpr double kCommentHeight = 205;
  static constexpr double kStripHeight = 44;
  static constexpr LocalString kTitle{"ls_feedback_title"};
  static constexpr const char* kBackToMoreNotification = "backToMoreCtrl";
  // The sender gets the record and must answer through postFinishedWithError (on main).
  using FeedbackSender =
      std::function<void(const plat::Value& record, std::weak_ptr<SuggestionFeedback> form)>;

  std::string className() const override { return "SuggestionFeedback"; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // Tag 2 submits; tag 1 ends editing of the suggestion and pops; other tags nothing.
  void defaultMsgCenter(long long tag) override;

  void textViewDidChange(plat::TextView& view) override;
  void handleKeyboardDidShow(const plat::Notification& notification);
  void handleKeyboardDidHidden();
  void submit();
  // The completion of a submission: an error, or none on success.
  void postFinishedWithError(const std::optional<plat::Error>& error);

  // The transport set-up hook: the main service's, unless a sender is already given.
  virtual void setFeedbackClient();
  void setFeedbackSender(FeedbackSender sender) { sender_ = std::move(sender); }
  bool isSubmitting() const { return submitting_; }

  // The whole text matches the e-mail form.
  static bool validateEmail(const std::string& text);
  // Nothing but the digits 0 to 9 (an empty text too).
  static bool checkNumber(const std::string& text);
  // The suggestion with blanks, then blanks and line breaks, trimmed at both ends.
  std::string offBlankSpace() const;
  // The record handed to the sender.
  plat::Value feedbackRecord() const;

  const std::string& connectEmail() const { return connectEmail_; }
  void setConnectEmail(std::string text) { connectEmail_ = std::move(text); }
  const std::string& realContent() const { return realContent_; }
  const std::shared_ptr<plat::View>& contentView() const { return content_; }
  const std::shared_ptr<plat::TextView>& textViewComment() const { return textViewComment_; }
  const std::shared_ptr<plat::Label>& lableTishi() const { return lableTishi_; }
  const std::shared_ptr<plat::Label>& labelCount() const { return labelCount_; }
  const std::shared_ptr<plat::Label>& labelAllowed() const { return labelAllowed_; }
  const std::shared_ptr<plat::View>& connectWayView() const { return connectWayView_; }
  const std::shared_ptr<plat::TextView>& connectWayTextView() const { return connectWayTextView_; }
  const std::shared_ptr<plat::Label>& lableTishi1() const { return lableTishi1_; }

 private:
  void buildForm();
  void setSubmitEnabled(bool enabled);
  void layoutForKeyboard(double keyboardHeight);
  void showAlert(const std::string& title, const std::string& message) const;
  void popScreen();

  std::string connectEmail_;
  std::string realContent_;
  FeedbackSender sender_;
  std::shared_ptr<SuggestionFeedbackModel> model_;
  bool submitting_ = false;
  bool keyboardPending_ = false;
  std::shared_ptr<plat::View> content_;
  std::shared_ptr<plat::TextView> textViewComment_;
  std::shared_ptr<plat::Label> lableTishi_;
  std::shared_ptr<plat::Label> labelCount_;
  std::shared_ptr<plat::Label> labelAllowed_;
  std::shared_ptr<plat::View> connectWayView_;
  std::shared_ptr<plat::TextView> connectWayTextView_;
  std::shared_ptr<plat::Label> lableTishi1_;
};
