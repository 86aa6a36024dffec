/*
 * Lets the learner type a question, an answer or an edit and sends it. type_ steers the flow: it
 * picks the model in submitTap, the length limit, and the handler that ApiRoutine passes the
 * outcome to. That handler posts notifications for other screens and closes this one, or keeps it
 * open with the text after most failures. cancleTap is the shared way out for the back button, the
 * handlers and the delayed close; it sets closed_, which message handling, the spinner and the
 * delayed close check before they act.
 */
#include "elearning/qa/screens/MyQACreateCtrl.h"

#include <algorithm>
#include <chrono>
#include <numbers>

#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/shell/ui/TextLimit.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace {

// Counter colours: blue for a text within the limit, red for one past it or one that has been
// emptied by typing.
const plat::Color kCountBlue = plat::Color::rgb255(0x00, 0x7A, 0xFF);
const plat::Color kCountRed = plat::Color::rgb255(0xD6, 0x26, 0x26);
const plat::Color kSendingText = plat::Color::rgb255(0x81, 0x81, 0x81);
constexpr LocalString kSubmitting{"ls_submitting"};
constexpr LocalString kSubmitted{"ls_submit_success"};
constexpr LocalString kSubmitQuestion{"ls_send_question"};

void setY(const std::shared_ptr<plat::View>& view, double y) {
  plat::Rect frame = view->frame();
  frame.origin.y = y;
  view->setFrame(frame);
}

// True for an empty text too, since all_of holds when there are no characters. Just spaces and
// line feeds count as blank; a tab does not.
bool onlyBlanks(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; });
}

}  // namespace

std::shared_ptr<MyQACreateCtrl> MyQACreateCtrl::initWithType(long long type) {
  return std::make_shared<MyQACreateCtrl>(type);
}

void MyQACreateCtrl::viewDidLoad() {
  // Zero means the opener gave no size, so the view's own is taken; a preset size stays.
  // buildViews lays out from both values, and the keyboard handlers subtract from height_view.
  if (width_view == 0) width_view = view()->frame().size.width;
  if (height_view == 0) height_view = view()->frame().size.height;
  BaseViewController::viewDidLoad();
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
  myQAContent_ = plat::Value::dictionary();
  const auto me = self<appfw::MessageResponder>();
  // submitTap puts a new model in place of the one it uses, so these instances serve until the
  // first submit of their kind.
  mYQACreateModel_ = appfw::Model::modelWithObserver<MYQACreateModel>(me);
  pursueQuizModel_ = appfw::Model::modelWithObserver<PursueQuizModel>(me);
  myQAChangeModel_ = appfw::Model::modelWithObserver<QAChangeModel>(me);
}

void MyQACreateCtrl::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<MyQACreateCtrl>();
  const std::weak_ptr<MyQACreateCtrl> weakSelf = me;
  // A screen can appear more than once, so the earlier registrations go first; otherwise one
  // keyboard notification would run its handler twice. The lambdas hold the screen weakly and do
  // nothing once it is gone.
  center->removeObserver(this);
  center->addObserver(me, plat::kKeyboardDidShowNotification, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidShow(n);
  });
  center->addObserver(me, plat::kKeyboardDidHideNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidHidden();
  });
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

// Counterpart of viewWillAppear: a screen out of sight no longer resizes its text area for a
// keyboard raised elsewhere.
void MyQACreateCtrl::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void MyQACreateCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS) buildViews();
  // Brings the text field's focus back when the screen returns. closed_ is tested so that a screen
  // already being dismissed does not take the focus again.
  if (signal == appfw::BoardSignal::DID_APPEAR && textViewComment_ && !closed_ &&
      !textViewComment_->isFirstResponder())
    textViewComment_->becomeFirstResponder();
  // Takes down the popup of a successful question, which covers the whole screen, together with
  // the screen that raised it.
  if (signal == appfw::BoardSignal::WILL_DISAPPEAR && faqExpView_) faqExpView_->removeFromSuperview();
}

// The order of the steps counts: the sizes are settled before content_ is laid out from them, and
// the text is set before the hint, the counter and the confirm button read it.
void MyQACreateCtrl::buildViews() {
  if (!systemVersionLowerThan("7.0")) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  if (const auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
  const auto& bar = navigationView();
  bar->setTitle(localStringByKey(isQuestionMode() ? "ls_my_question" : "ls_my_answer"), std::nullopt);
  const plat::Rect app = qa::applicationFrame();
  // In landscape the stored sizes are exchanged, 320 by 568 becoming 568 by 320, and the bar is
  // widened to match. Systems below 8.0 keep the sizes as they are.
  if (app.size.width > app.size.height && !systemVersionLowerThan("8.0")) {
    std::swap(width_view, height_view);
    plat::Rect barFrame = bar->frame();
    barFrame.size.width = width_view;
    bar->setFrame(barFrame);
  }
  if (!bar->superview()) view()->addSubview(bar);
  bar->setLeftBtnTitle("", "faq_bak_normal", "faq_bak_click", kBackTag);
  bar->setRightBtnTitle("", "faq_confirm_normal", "faq_confirm_click", kConfirmTag);
  if (const auto& title = bar->m_titleLabel()) title->setTextColor(plat::Color::blackColor());
  bar->setBackgroundColor(plat::Color::whiteColor());

  const plat::Image spinner = imageFrombundle("common-top-loadingWhite");
  animateView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {spinner.width(), spinner.height()}});
  animateView_->setImage(spinner);
  // The spinner shares the confirm button's centre because askAnswered shows the one while it
  // hides the other.
  if (const auto& confirm = bar->m_rightBtn()) animateView_->setCenter(confirm->center());
  animateView_->setBackgroundColor(plat::Color::clearColor());
  animateView_->setHidden(true);
  bar->addSubview(animateView_);

  content_ = std::make_shared<plat::View>(plat::Rect{{0, 64}, {width_view, height_view}});
  content_->setBackgroundColor(plat::Color::rgb255(240, 240, 240));
  view()->addSubview(content_);
  const double width = content_->frame().size.width;

  textViewComment_ = std::make_shared<plat::TextView>(plat::Rect{{10, 15}, {width - 20, 213}});
  textViewComment_->setFont(plat::Font::systemFont(17));
  textViewComment_->setTextColor(plat::Color::blackColor());
  // contentText, when the opener set it, prefills the field, as an edit needs.
  textViewComment_->setText(contentText.value_or(""));
  textViewComment_->setClipsToBounds(true);
  textViewComment_->setUserInteractionEnabled(true);
  // Passed as a weak pointer: the controller owns the text view, and a strong pointer back would
  // form a cycle that frees neither.
  textViewComment_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(self<MyQACreateCtrl>()));
  content_->addSubview(textViewComment_);
  textViewComment_->becomeFirstResponder();

  lableTishi_ =
      std::make_shared<plat::Label>(plat::Rect{{15, 25}, {textViewComment_->frame().size.width, 25}});
  lableTishi_->setBackgroundColor(plat::Color::clearColor());
  lableTishi_->setText(localStringByKey(isQuestionMode() ? "lk_QA_Tip" : "ls_qa_write_something"));
  lableTishi_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  lableTishi_->setFont(plat::Font::named("Helvetica", 17));
  lableTishi_->setHidden(!textViewComment_->text().empty());
  content_->addSubview(lableTishi_);

  const bool question = isQuestionMode();
  const double fontSize = question ? 15 : 13;
  // Both labels are right-aligned on one line. The limit ends 17 from the right edge, and the
  // count ends 52 from it for a question or 58 for an answer, which leaves 35 or 41 for the
  // limit's text. Changing one frame means changing the other.
  labelCount_ = std::make_shared<plat::Label>(question ? plat::Rect{{width - 130, 198}, {78, 16}}
                                                       : plat::Rect{{width - 140, 198}, {82, 16}});
  // Counted in UTF-16 units, as in textViewDidChange: a character outside the basic plane, such as
  // U+1F600, counts as 2.
  labelCount_->setText(std::to_string(plat::text::utf16Length(textViewComment_->text())));
  labelCount_->setTextAlignment(plat::TextAlignment::Right);
  labelCount_->setFont(plat::Font::systemFont(fontSize));
  labelCount_->setTextColor(kCountBlue);
  content_->addSubview(labelCount_);

  labelAllowed_ = std::make_shared<plat::Label>(question ? plat::Rect{{width - 100, 198}, {83, 16}}
                                                         : plat::Rect{{width - 105, 198}, {88, 16}});
  labelAllowed_->setText(question ? "/100" : "/2000");
  labelAllowed_->setTextAlignment(plat::TextAlignment::Right);
  labelAllowed_->setFont(plat::Font::systemFont(fontSize));
  labelAllowed_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  content_->addSubview(labelAllowed_);

  setConfirmEnabled(!textViewComment_->text().empty());
}

// Switches touches alone and leaves the button's look as it is; a bar without a right button is
// passed over.
void MyQACreateCtrl::setConfirmEnabled(bool enabled) {
  if (const auto& confirm = navigationView()->m_rightBtn()) confirm->setUserInteractionEnabled(enabled);
}

// Serves the failures that keep the text: the button is released for another try if there is still
// something to send.
void MyQACreateCtrl::followTextForConfirm() {
  setConfirmEnabled(textViewComment_ && !textViewComment_->text().empty());
}

// The bar reports its buttons by the tags that buildViews gave them; other tags do nothing.
void MyQACreateCtrl::JWBackgroundViewBtnSelect(long long tag) {
  if (tag == kConfirmTag) submitTap();
  if (tag == kBackTag) cancleTap();
}

// Brings the hint, the counter and the confirm button in line with the text after an edit. The
// limit is shown but not enforced here: with a limit of 100, 100 units stay blue and 101 turn red,
// while the button still takes touches so that submitTap can raise the alert.
void MyQACreateCtrl::textViewDidChange(plat::TextView&) {
  if (!textViewComment_) return;
  const std::string& text = textViewComment_->text();
  const std::size_t length = plat::text::utf16Length(text);
  lableTishi_->setHidden(!text.empty());
  const auto& confirm = navigationView()->m_rightBtn();
  if (!text.empty()) {
    setConfirmEnabled(true);
    labelCount_->setTextColor(length > limit() ? kCountRed : kCountBlue);
    if (confirm) confirm->setTitleColor(plat::Color::whiteColor());
  } else {
    setConfirmEnabled(false);
    labelCount_->setTextColor(kCountRed);
    if (confirm) confirm->setTitleColor(JWBackgroundView::disabledTitleColor());
  }
  labelCount_->setText(std::to_string(length));
}

// The counter labels are siblings of the text view, not part of it, so they do not follow its new
// height and have to be moved along with it.
void MyQACreateCtrl::layoutTextArea(double height, double counterY) {
  if (!textViewComment_) return;
  plat::Rect frame = textViewComment_->frame();
  frame.size.height = height;
  textViewComment_->setFrame(frame);
  setY(labelCount_, counterY);
  setY(labelAllowed_, counterY);
}

void MyQACreateCtrl::handleKeyboardDidShow(const plat::Notification& notification) {
  double keyboard = plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]).size.height;
  // A height outside 216 to 300 is replaced by 216, not cut to the nearer end. With height_view
  // 568, a keyboard of 253 gives a text height of 315 and the counter at 236; one of 352 is taken
  // as 216 and gives 352 and 273.
  if (keyboard < 216 || keyboard > 300) keyboard = 216;
  const double height = height_view - keyboard;
  layoutTextArea(height, height - 79);
}

void MyQACreateCtrl::handleKeyboardDidHidden() {
  // With height_view 568 the text becomes 523 high with the counter at 459, or 510 and 446 when
  // isVLC is 1.
  const double height = height_view - (isVLC == 1 ? 58 : 45);
  layoutTextArea(height, height - 64);
}

void MyQACreateCtrl::wordOverHunddredWarn() {
  const auto words = TextLimit::tooLong(TextLimit::Kind::Question);
  std::make_shared<plat::AlertView>(words.title, words.message, localStringByKey("lk_confirm"))->show();
}

void MyQACreateCtrl::wordOverThousandWarn() {
  const auto words = TextLimit::tooLong(TextLimit::Kind::Answer);
  std::make_shared<plat::AlertView>(words.title, words.message, localStringByKey("lk_confirm"))->show();
}

// A blank text ends here without a message or analytics. One that is too long raises the alert and
// leaves `sent` false, so the confirm button stays usable, while the analytics still go out.
void MyQACreateCtrl::submitTap() {
  if (!textViewComment_) return;
  const std::string text = textViewComment_->text();
  if (onlyBlanks(text)) return;
  const auto me = self<appfw::MessageResponder>();
  bool sent = false;
  if (TextLimit::exceeds(text, isQuestionMode() ? TextLimit::Kind::Question : TextLimit::Kind::Answer)) {
    if (isQuestionMode())
      wordOverHunddredWarn();
    else
      wordOverThousandWarn();
  } else if (type_ == kAsk) {
    // Each attempt gets a model of its own, observed by this screen and kept alive by the member
    // while the request runs.
    mYQACreateModel_ = appfw::Model::modelWithObserver<MYQACreateModel>(me);
    sent = mYQACreateModel_->CreateQuizData(catalogId, text, plat::Value(courseId.value_or("")), targetId);
    // A course that is no plain id sends nothing: the learner hears of it as of a failure.
    if (!sent) presentFailureTips(localStringByKey("ls_submit_failed"));
  } else if (type_ == kAnswer) {
    pursueQuizModel_ = appfw::Model::modelWithObserver<PursueQuizModel>(me);
    sent = pursueQuizModel_->PursueQuizData(myQuizId, text);
  } else if (type_ == kEditQuestion || type_ == kEditReply) {
    myQAChangeModel_ = appfw::Model::modelWithObserver<QAChangeModel>(me);
    // An edited reply passes isReply, or "true" when that is unset; an edited question passes
    // "false" whatever isReply holds.
    sent = myQAChangeModel_->changeData(myQuizId, text,
                                        type_ == kEditReply ? isReply.value_or("true") : "false");
  }
  // Keeps a second tap from sending the same text again; the handlers release the button on
  // success and on failure.
  if (sent) setConfirmEnabled(false);
  sendAnalytics();
}

// The event depends on the mode and on parentType, and nothing is sent when there is no name for
// the context. Asking and editing a question share their events, as do answering and editing a
// reply.
void MyQACreateCtrl::sendAnalytics() const {
  const auto name = isQuestionMode()
                        ? qa::nameForParentType(parentType, "EL_pulic_QA2_modify_finish",
                                                "EL_train_QA2_modify_finish", "EL_career_QA2_modify_question")
                        : qa::nameForParentType(parentType, "EL_pulic_QA2_commit_answer",
                                                "EL_train_QA2_commit_answer", "EL_career_QA2_commit_answer");
  if (name) qa::sendAnalytics(*name, isQuestionMode() ? "修改完成" : "提交回答");
}

void MyQACreateCtrl::cancleTap() {
  // Set before the other steps, so that whatever they set off already finds the screen closed.
  closed_ = true;
  stopSpinner();
  if (textViewComment_) textViewComment_->resignFirstResponder();
  dismissViewController(false);
  plat::NotificationCenter::defaultCenter()->post(qa::kRemoveNoteAndQAView);
}

void MyQACreateCtrl::closeAfter(double delay) {
  const auto me = self<MyQACreateCtrl>();
  // The lambda holds the screen strongly, so it lives until the delay is over. If the learner has
  // gone back in the meantime, closed_ prevents a second dismissal and a second notification.
  plat::DispatchQueue::main()->after(qa::seconds(delay), [me] {
    if (!me->closed_) me->cancleTap();
  });
}

// Sets the counter itself and leaves the hint and the confirm button alone. A caller that still
// needs the typed text has to read it first.
void MyQACreateCtrl::clearText() {
  if (!textViewComment_) return;
  textViewComment_->resignFirstResponder();
  textViewComment_->setText("");
  labelCount_->setText("0");
}

void MyQACreateCtrl::startSpinner() {
  // One chain of steps may run at a time; a second one would advance the same angle and turn the
  // spinner twice as fast.
  if (closed_ || animating_) return;
  animating_ = true;
  startAnimation();
}

// Cancelling drops the step already scheduled, and the cleared flag makes startAnimation return at
// once if it is called after all.
void MyQACreateCtrl::stopSpinner() {
  animating_ = false;
  spinTimer_.cancel();
}

// Runs one step and schedules the next, until animating_ is cleared or the screen closes. A step
// adds 10 degrees after 0.005 s, so a full turn takes 36 steps, at least 0.18 s. angle_ is not
// reset, so a later send goes on from where the last one stopped.
void MyQACreateCtrl::startAnimation() {
  if (!animating_ || closed_ || !animateView_) return;
  ++animationSteps_;
  animateView_->setTransform(plat::AffineTransform::rotation(angle_ * std::numbers::pi / 180));
  const std::weak_ptr<MyQACreateCtrl> weakSelf = self<MyQACreateCtrl>();
  // The weak pointer keeps a pending step from holding a closed screen alive.
  spinTimer_ = plat::DispatchQueue::main()->schedule(qa::seconds(kSpinStepSeconds), [weakSelf] {
    if (const auto me = weakSelf.lock()) {
      me->angle_ += 10;
      me->startAnimation();
    }
  });
}

void MyQACreateCtrl::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Once the screen is closed, messages are dropped, so the handlers below do not act on a
  // dismissed screen.
  if (!routine || closed_) return;
  if (type_ == kAsk && routine->isResClass(MYQACreateModel::kResponseClass)) {
    askAnswered(message, *routine);
  } else if (type_ == kAnswer && routine->isResClass(PursueQuizModel::kResponseClass)) {
    answerAnswered(message);
  } else if ((type_ == kEditQuestion || type_ == kEditReply) &&
             routine->isResClass(QAChangeModel::kResponseClass)) {
    editAnswered(message);
  }
}

// Sending swaps the confirm button for the spinner and greys the text. The states after it first
// undo this together, so success and failure both start from the normal look and then set their
// own title.
void MyQACreateCtrl::askAnswered(appfw::Message& message, ::ApiRoutine& routine) {
  const auto& bar = navigationView();
  const auto& confirm = bar->m_rightBtn();
  if (message.sending()) {
    setConfirmEnabled(false);
    if (confirm) confirm->setHidden(true);
    animateView_->setHidden(false);
    startSpinner();
    textViewComment_->setTextColor(kSendingText);
    bar->setTitle(std::string(kSubmitting), std::nullopt);
    return;
  }
  textViewComment_->setTextColor(plat::Color::blackColor());
  animateView_->setHidden(true);
  stopSpinner();
  if (confirm) confirm->setHidden(false);
  dismissTips();
  setConfirmEnabled(true);
  const auto center = plat::NotificationCenter::defaultCenter();
  if (message.succeed()) {
    bar->setTitle(std::string(kSubmitted), std::nullopt);
    center->post(qa::kMyQAlistNeedToUpdate);
    center->post(qa::kQAlistNeedToUpdate);
    clearText();
    // Kept in a member so that handleBoardSignal can remove it. The half second before closing
    // gives the learner time to see it.
    faqExpView_ =
        RZFAQGetExpView::initWithFrame(plat::Screen::main().bounds(), localStringByKey("lk_ask_success"));
    faqExpView_->show();
    closeAfter(0.5);
  } else if (message.failed()) {
    bar->setTitle(std::string(kSubmitQuestion), std::nullopt);
    // Connectivity is tested after the failure to tell two cases apart: with a network the text
    // stays for another try, and without one the routine is queued for later.
    if (RZPubFunction::isConnectNetWork()) {
      presentFailureTips(localStringByKey("ls_submit_failed"));
      followTextForConfirm();
      return;
    }
    // The routine is handed to the queue before it is cancelled here, and the longer delay leaves
    // time to read the tip about the later synchronisation.
    OfflineDataManage::sharedInstance()->addApiRoutine(routine);
    center->post(qa::kSetlistNeedToUpdate);
    presentSuccessTips(localStringByKey("ls_qa_will_tongbu_after_submit"));
    routine.cancel();
    closeAfter(1.0);
  }
}

// Has no branch for the sending state, so the title, the text colour and the spinner stay as they
// are while an answer is under way. Success closes the screen at once, without the pause that a
// question gets.
void MyQACreateCtrl::answerAnswered(appfw::Message& message) {
  if (message.succeed()) {
    const auto center = plat::NotificationCenter::defaultCenter();
    center->post(qa::kMyQAlistNeedToUpdate);
    center->post(qa::kReplyListNeedToUpdate);
    center->post(qa::kLetMeReplyButtonNeefToHide);
    // Not stored in faqExpView_, so the removal on WILL_DISAPPEAR does not touch this popup when
    // cancleTap closes the screen just below.
    RZFAQGetExpView::initWithFrame(plat::Screen::main().bounds(), localStringByKey("Answer_success"))->show();
    clearText();
    setConfirmEnabled(true);
    cancleTap();
  } else if (message.failed()) {
    presentFailureTips(localStringByKey("lk_network_failed_try_again"));
    followTextForConfirm();
  }
}

void MyQACreateCtrl::editAnswered(appfw::Message& message) {
  if (message.succeed()) {
    setConfirmEnabled(true);
    presentSuccessTips(kSubmitted);
    const auto center = plat::NotificationCenter::defaultCenter();
    if (isReply.value_or("") == "true") {
      center->post(qa::kReplyListNeedToUpdate);
    } else {
      center->post(qa::kMyQAlistNeedToUpdate);
      // The new text is read into the payload now, because clearText below empties the view. The
      // detail's listeners receive it as the notification's user data.
      myQAContent_ = plat::Value::dictionary({{"QAContent", plat::Value(textViewComment_->text())}});
      center->post(qa::kQADetailNeedToUpdate, plat::Value(), myQAContent_);
    }
    clearText();
    cancleTap();
  } else if (message.failed()) {
    setConfirmEnabled(true);
    presentFailureTips(localStringByKey("lk_network_failed_try_again"));
  }
}
