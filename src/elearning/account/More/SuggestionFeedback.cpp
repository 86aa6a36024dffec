/*
 * Builds the form's views, keeps the hints, counter and submit button in step with the typing, and
 * carries a submission from the button to its outcome. The views exist only after buildForm has
 * run on CREATE_VIEWS, so the methods that can be reached earlier test for null first. Both text
 * views report to textViewDidChange, which works everything out again from the current texts. A
 * submission runs from submit through sender_ to postFinishedWithError, the one place that clears
 * submitting_, so a sender that never answers there leaves the form refusing further submissions.
 */
#include "elearning/account/More/SuggestionFeedback.h"

#include <regex>

#include "elearning/account/More/SuggestionFeedbackModel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/app/Application.h"
#include "platform/base/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

// Used for a text over kMaxLength as well as for an empty one.
const plat::Color kCountEmpty = plat::Color::rgb255(0xD6, 0x26, 0x26);
const plat::Color kCountFilled = plat::Color::rgb255(0x00, 0x7A, 0xFF);

void setY(const std::shared_ptr<plat::View>& view, double y) {
  plat::Rect frame = view->frame();
  frame.origin.y = y;
  view->setFrame(frame);
}

// Replaces only the y the view was created with: the contact field, 32 high in the 44 strip, moves
// from 8 to 6.
void centreVertically(const std::shared_ptr<plat::View>& view, double containerHeight) {
  setY(view, (containerHeight - view->frame().size.height) / 2);
}

}  // namespace

void SuggestionFeedback::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setFeedbackClient();
}

// A sender set before the view loads is kept. The form owns the model and the sender holds it
// weakly, so the form's own sender_ does not keep the model alive. The completion holds the form
// weakly too: an answer that arrives after the form is gone is dropped.
void SuggestionFeedback::setFeedbackClient() {
  if (sender_) return;
  model_ = appfw::Model::create<SuggestionFeedbackModel>();
  std::weak_ptr<SuggestionFeedbackModel> weakModel = model_;
  sender_ = [weakModel](const plat::Value& record, std::weak_ptr<SuggestionFeedback> form) {
    const auto model = weakModel.lock();
    if (!model) return;
    model->send(record, [form](const std::optional<plat::Error>& error) {
      if (const auto f = form.lock()) f->postFinishedWithError(error);
    });
  };
}

void SuggestionFeedback::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<SuggestionFeedback>();
  // The handlers capture this weak pointer so that the blocks themselves do not keep the form
  // alive.
  const std::weak_ptr<SuggestionFeedback> weakSelf = me;
  // One observation of each, however often the screen appears.
  center->removeObserver(this);
  center->addObserver(me, plat::kKeyboardDidShowNotification, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidShow(n);
  });
  center->addObserver(me, plat::kKeyboardDidHideNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidHidden();
  });
}

// Keyboard notifications are not tied to one screen, so a form that is off screen stops listening
// and is not laid out for someone else's keyboard.
void SuggestionFeedback::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void SuggestionFeedback::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildForm();
  // A text view not yet in a window cannot take the keyboard while the form is built: it takes
  // it on the first appearance instead.
  if (signal == appfw::BoardSignal::DID_APPEAR && keyboardPending_) {
    // Cleared before the attempt, so the keyboard is asked for on one appearance only and not
    // again when the learner comes back to the form.
    keyboardPending_ = false;
    if (!textViewComment_->isFirstResponder()) textViewComment_->becomeFirstResponder();
  }
}

void SuggestionFeedback::buildForm() {
  setLeftPanPopCtrlEnabled(true);
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(plat::ViewController::kRectEdgeNone);
  navigationView()->setTitle(std::string(kTitle), std::nullopt);
  navigationView()->setLeftBtnTitle(" ", "nav_back", "nav_back_hover", 1);
  navigationView()->setRightBtnTitle(localStringByKey("ls_just_submit"), "", 2);
  // Comes after the right button is set up, because setSubmitEnabled does nothing while there is
  // no button.
  setSubmitEnabled(false);

  // The application frame: the screen below the status bar.
  const plat::Rect screen = plat::Screen::main().bounds();
  const double width = screen.size.width;
  const double frameHeight = screen.size.height - plat::Application::kStatusBarHeight;
  const std::weak_ptr<plat::TextViewDelegate> delegate = self<SuggestionFeedback>();

  // With a status bar of 20 the + 20 cancels the deduction above, so the view runs from 64 to the
  // bottom of the screen: a screen 667 high gives 603.
  content_ = std::make_shared<plat::View>(plat::Rect{{0, 64}, {width, frameHeight - 64 + 20}});
  content_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(content_);
  const double viewWidth = content_->frame().size.width;

  textViewComment_ = std::make_shared<plat::TextView>(plat::Rect{{10, 15}, {viewWidth - 20, kCommentHeight}});
  textViewComment_->setFont(plat::Font::systemFont(17));
  textViewComment_->setBackgroundColor(plat::Color::clearColor());
  textViewComment_->setTextColor(plat::Color::blackColor());
  textViewComment_->setClipsToBounds(true);
  textViewComment_->setUserInteractionEnabled(true);
  textViewComment_->setDelegate(delegate);
  content_->addSubview(textViewComment_);
  keyboardPending_ = !textViewComment_->becomeFirstResponder();

  lableTishi_ =
      std::make_shared<plat::Label>(plat::Rect{{15, 25}, {textViewComment_->frame().size.width, 17}});
  lableTishi_->setBackgroundColor(plat::Color::clearColor());
  lableTishi_->setText(localStringByKey("ls_feedback_hint"));
  lableTishi_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  lableTishi_->setFont(plat::Font::named("Helvetica", 17));
  content_->addSubview(lableTishi_);

  // The counter and the limit sit side by side as one right-aligned text: at a width of 320 the
  // count spans x 240 to 268 and the limit 270 to 303.
  labelCount_ = std::make_shared<plat::Label>(plat::Rect{{viewWidth - 80, kCommentHeight + 13}, {28, 16}});
  labelCount_->setText("0");
  labelCount_->setTextAlignment(plat::TextAlignment::Right);
  labelCount_->setFont(plat::Font::systemFont(16));
  labelCount_->setTextColor(kCountEmpty);
  content_->addSubview(labelCount_);

  labelAllowed_ = std::make_shared<plat::Label>(plat::Rect{{viewWidth - 50, kCommentHeight + 13}, {33, 15}});
  labelAllowed_->setText("/" + std::to_string(kMaxLength));
  labelAllowed_->setTextAlignment(plat::TextAlignment::Right);
  labelAllowed_->setFont(plat::Font::systemFont(16));
  labelAllowed_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  content_->addSubview(labelAllowed_);

  connectWayView_ =
      std::make_shared<plat::View>(plat::Rect{{0, kCommentHeight + 15 + 20}, {viewWidth, kStripHeight}});
  connectWayView_->setBackgroundColor(plat::Color::clearColor());
  content_->addSubview(connectWayView_);
  const double stripWidth = connectWayView_->frame().size.width;

  const auto line = std::make_shared<plat::Label>(plat::Rect{{15, 0}, {stripWidth - 15, 0.6}});
  line->setBackgroundColor(plat::Color::rgb255(210, 210, 210));
  connectWayView_->addSubview(line);

  connectWayTextView_ = std::make_shared<plat::TextView>(plat::Rect{{15, 8}, {stripWidth - 15, 32}});
  centreVertically(connectWayTextView_, kStripHeight);
  // The prefilled contact is copied here once, so setConnectEmail has no effect on the field after
  // the form is built.
  connectWayTextView_->setText(connectEmail_);
  connectWayTextView_->layer().setCornerRadius(8);
  connectWayTextView_->setFont(plat::Font::systemFont(17));
  connectWayTextView_->setTextColor(plat::Color::blackColor());
  connectWayTextView_->setClipsToBounds(true);
  connectWayTextView_->setUserInteractionEnabled(true);
  connectWayTextView_->setDelegate(delegate);
  connectWayView_->addSubview(connectWayTextView_);

  lableTishi1_ =
      std::make_shared<plat::Label>(plat::Rect{{15, 20}, {connectWayTextView_->frame().size.width - 15, 15}});
  centreVertically(lableTishi1_, kStripHeight);
  lableTishi1_->setBackgroundColor(plat::Color::clearColor());
  lableTishi1_->setText(localStringByKey("ls_feedback_contact"));
  lableTishi1_->setTextColor(plat::Color::rgb255(0x8F, 0x8F, 0x8F));
  lableTishi1_->setFont(plat::Font::named("Helvetica", 17));
  // The hint lies over the field, so it must start hidden when a contact is prefilled.
  lableTishi1_->setHidden(!connectEmail_.empty());
  connectWayView_->addSubview(lableTishi1_);

  realContent_ = offBlankSpace();
}

void SuggestionFeedback::setSubmitEnabled(bool enabled) {
  const auto& button = navigationView()->m_rightBtn();
  if (!button) return;
  // Disabled as well as untouchable, so its dimmed title says it cannot be used yet.
  button->setEnabled(enabled);
  button->setUserInteractionEnabled(enabled);
  button->setOpaque(true);
  button->setTitleColor(enabled ? plat::Color::whiteColor() : JWBackgroundView::disabledTitleColor());
}

void SuggestionFeedback::defaultMsgCenter(long long tag) {
  if (tag == 2) {
    submit();
  } else if (tag == 1) {
    if (textViewComment_) textViewComment_->endEditing(true);
    popScreen();
  }
}

void SuggestionFeedback::popScreen() {
  if (const auto nav = navigationController()) nav->popViewController(true);
}

// Blanks and line breaks inside the text stay; only the ends are trimmed. Before the form is built
// the result is empty.
std::string SuggestionFeedback::offBlankSpace() const {
  if (!textViewComment_) return "";
  return plat::text::trimWhitespaceAndNewlines(plat::text::trimWhitespace(textViewComment_->text()));
}

// Which view changed does not matter, so postFinishedWithError can also call this to reset the
// form. The hints follow the raw text but the count follows the trimmed one: three spaces hide the
// hint, yet show a red 0 and leave submit disabled.
void SuggestionFeedback::textViewDidChange(plat::TextView& /*view*/) {
  if (!textViewComment_ || !connectWayTextView_) return;
  lableTishi_->setHidden(!textViewComment_->text().empty());
  lableTishi1_->setHidden(!connectWayTextView_->text().empty());
  realContent_ = offBlankSpace();
  // Counts UTF-16 units, not visible characters: an emoji outside the basic plane counts as 2.
  // Typing past the limit is not blocked; at 201 the count turns red and submit is disabled.
  const std::size_t length = plat::text::utf16Length(realContent_);
  const bool acceptable = length >= 1 && length <= kMaxLength;
  setSubmitEnabled(acceptable);
  labelCount_->setTextColor(acceptable ? kCountFilled : kCountEmpty);
  labelCount_->setText(std::to_string(length));
}

void SuggestionFeedback::handleKeyboardDidShow(const plat::Notification& notification) {
  layoutForKeyboard(plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]).size.height);
}

void SuggestionFeedback::handleKeyboardDidHidden() {
  layoutForKeyboard(0);
}

// Works from the content height and not from current positions, so repeated notifications do not
// add up. With a content height of 603 and a keyboard of 216, the strip goes to 343, the
// suggestion is 343 - 15 - 22 = 306 high and ends at 321, and the counters sit at 323, just above
// the strip. A height of 0 puts the strip at the bottom, not back at its first position.
void SuggestionFeedback::layoutForKeyboard(double keyboardHeight) {
  if (!content_) return;
  const double viewHeight = content_->frame().size.height;
  const double strip = connectWayView_->frame().size.height;
  setY(connectWayView_, viewHeight - keyboardHeight - strip);
  plat::Rect comment = textViewComment_->frame();
  comment.size.height = viewHeight - keyboardHeight - strip - comment.origin.y - 22;
  textViewComment_->setFrame(comment);
  setY(labelCount_, comment.size.height + 17);
  setY(labelAllowed_, comment.size.height + 17);
}

bool SuggestionFeedback::validateEmail(const std::string& text) {
  static const std::regex email("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return std::regex_match(text, email);
}

// Being true for an empty text is what lets submit accept a form without a contact. A plus sign,
// space or hyphen makes it false.
bool SuggestionFeedback::checkNumber(const std::string& text) {
  return text.find_first_not_of("0123456789") == std::string::npos;
}

// Needs both text views, which submit checks first. The content is untrimmed, so it can be longer
// than the count shown.
plat::Value SuggestionFeedback::feedbackRecord() const {
  plat::Value record = plat::Value::dictionary({{"content", plat::Value(textViewComment_->text())}});
  const std::string contact = connectWayTextView_->text();
  if (!contact.empty()) record["contact"] = plat::Value::dictionary({{"plain", plat::Value(contact)}});
  return record;
}

void SuggestionFeedback::showAlert(const std::string& title, const std::string& message) const {
  std::make_shared<plat::AlertView>(title, message, "OK")->show();
}

void SuggestionFeedback::submit() {
  if (!textViewComment_ || !connectWayTextView_ || submitting_) return;
  const std::string contact = connectWayTextView_->text();
  const bool digitsOnly = checkNumber(contact);
  // The network is checked before the texts, so offline the learner gets this alert whatever was
  // typed.
  if (!RZPubFunction::isConnectNetWork()) {
    showAlert(localStringByKey("ls_tip_title"), localStringByKey("ls_feedback_no_network"));
    return;
  }
  if (textViewComment_->text().empty()) return;
  if (!digitsOnly && !validateEmail(contact)) {
    showAlert(localStringByKey("ls_tip_title"), localStringByKey("ls_feedback_email_malformed"));
    return;
  }
  const plat::Value record = feedbackRecord();
  presentLoadingTips(localStringByKey("ls_feedback_submitting"));
  // Set before the sender is called, because a sender may answer at once: setting it afterwards
  // would undo the reset in postFinishedWithError and block later submissions.
  submitting_ = true;
  if (!sender_) {
    // Ends by the same path as a real failure, so the loading tip goes and submitting_ is cleared.
    postFinishedWithError(plat::Error::withDescription("SuggestionFeedback", -1, "no feedback transport"));
    return;
  }
  sender_(record, self<SuggestionFeedback>());
}

void SuggestionFeedback::postFinishedWithError(const std::optional<plat::Error>& error) {
  // Reset for both outcomes before the error is looked at, so the learner can try again after a
  // failure.
  submitting_ = false;
  dismissTips();
  if (error) {
    showAlert(localStringByKey("ls_feedback_send_failed"), "");
    return;
  }
  textViewComment_->endEditing(true);
  connectWayTextView_->endEditing(true);
  textViewComment_->setText("");
  connectWayTextView_->setText("");
  // Run after both fields are emptied, since it reads both: the hints return, the count shows 0
  // and submit is disabled.
  textViewDidChange(*textViewComment_);
  // Built before the pop and held by a local, so showing it afterwards needs nothing from the
  // form.
  const auto thanks = std::make_shared<plat::AlertView>(localStringByKey("ls_feedback_thanks"), "", "OK");
  plat::NotificationCenter::defaultCenter()->post(kBackToMoreNotification);
  popScreen();
  thanks->show();
}
