/*
 * Provides the common body of a note editor: input, hint, character counter, submit and cancel
 * buttons, and a spinner for a running request. A subclass calls buildEditor before anything else
 * here touches the views, implements send, and passes its request messages to showRequestState.
 * Typing updates counter and submit button through textViewDidChange, while keyboard notices
 * resize the layout. cancleTap ends the screen, and the closed_ flag it sets makes later taps,
 * timers and delayed closes do nothing.
 */
#include "elearning/qa/screens/NoteEditorScreen.h"

#include <numbers>

#include "appframework/TipCenter.h"
#include "elearning/qa/screens/QAScreenSupport.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/TextLimit.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

const plat::Color kCountBlue = plat::Color::rgb255(0x00, 0x7A, 0xFF);
const plat::Color kCountRed = plat::Color::rgb255(0xD6, 0x26, 0x26);
const plat::Color kGrey = plat::Color::rgb255(0x81, 0x81, 0x81);

void setY(const std::shared_ptr<plat::View>& view, double y) {
  plat::Rect frame = view->frame();
  frame.origin.y = y;
  view->setFrame(frame);
}

void setHeight(const std::shared_ptr<plat::View>& view, double height) {
  plat::Rect frame = view->frame();
  frame.size.height = height;
  view->setFrame(frame);
}

}  // namespace

// Brings every control into the state that fits the starting text. An empty text shows the hint, a
// red 0 and a disabled submit button; any other text hides the hint and enables the button, as
// textViewDidChange does later.
void NoteEditorScreen::buildEditor(const std::string& title, const std::string& text) {
  const bool before7 = systemVersionLowerThan("7.0");
  if (!before7) {
    setAutomaticallyAdjustsScrollViewInsets(true);
    setEdgesForExtendedLayout(kRectEdgeNone);
  }
  const auto& bar = navigationView();
  bar->setBackgroundViewStyle(JWBackgroundView::kStyleBlue);
  bar->setTitle(title, std::nullopt);
  bar->setLeftBtnTitle(localStringByKey("lk_cancel"), "", kCancelTag);
  bar->setRightBtnTitle(localStringByKey("ls_just_submit"), "", kSubmitTag);
  if (const auto& submit = bar->m_rightBtn()) submit->setTitleColor(plat::Color::whiteColor());

  const plat::Image spinner = imageFrombundle("common-top-loadingWhite");
  animateView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, qa::imageSizeOr(spinner, {20, 20})});
  animateView_->setImage(spinner);
  // Centred on the submit button because it takes that button's place while a request runs.
  if (const auto& submit = bar->m_rightBtn()) animateView_->setCenter(submit->center());
  animateView_->setBackgroundColor(plat::Color::clearColor());
  animateView_->setHidden(true);
  bar->addSubview(animateView_);

  const double top = before7 ? 44 : 64;
  // Down to the screen's bottom edge, whether or not the status bar shows as the editor is built
  // (a player left in full screen hides it): a container reaching past the screen would put the
  // counter, laid out from its bottom, under the keyboard.
  const double height =
      before7 ? qa::applicationFrame().size.height - top : plat::Screen::main().bounds().size.height - top;
  content_ = std::make_shared<plat::View>(plat::Rect{{0, top}, {view()->frame().size.width, height}});
  content_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(content_);
  const double width = content_->frame().size.width;

  textViewComment_ = std::make_shared<plat::TextView>(plat::Rect{{10, 15}, {width - 20, 250}});
  textViewComment_->setFont(plat::Font::systemFont(17));
  textViewComment_->setTextColor(plat::Color::blackColor());
  textViewComment_->setText(text);
  textViewComment_->setClipsToBounds(true);
  textViewComment_->setUserInteractionEnabled(true);
  textViewComment_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(self<NoteEditorScreen>()));
  content_->addSubview(textViewComment_);

  lableTishi_ =
      std::make_shared<plat::Label>(plat::Rect{{15, 25}, {textViewComment_->frame().size.width, 17}});
  lableTishi_->setBackgroundColor(plat::Color::clearColor());
  lableTishi_->setText(localStringByKey("ls_note_hint"));
  lableTishi_->setTextColor(kGrey);
  lableTishi_->setFont(plat::Font::named("Helvetica", 17));
  lableTishi_->setHidden(!text.empty());
  content_->addSubview(lableTishi_);

  // The input's bottom edge, 15 + 250 = 265. The counter ends at width - 52 and the limit starts
  // at width - 50, so the two right-aligned labels read as one, like "12/2000".
  const double y = textViewComment_->frame().size.height + 15;
  labelCount_ = std::make_shared<plat::Label>(plat::Rect{{width - 80, y}, {28, 16}});
  // Counted in UTF-16 units, so a character outside the basic plane, such as most emoji, counts as
  // 2.
  labelCount_->setText(std::to_string(plat::text::utf16Length(text)));
  labelCount_->setTextAlignment(plat::TextAlignment::Right);
  labelCount_->setFont(plat::Font::systemFont(12));
  labelCount_->setTextColor(text.empty() ? kCountRed : kCountBlue);
  content_->addSubview(labelCount_);
  labelAllowed_ = std::make_shared<plat::Label>(plat::Rect{{width - 50, y}, {33, 16}});
  labelAllowed_->setText("/2000");
  labelAllowed_->setTextAlignment(plat::TextAlignment::Right);
  labelAllowed_->setFont(plat::Font::systemFont(12));
  labelAllowed_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  content_->addSubview(labelAllowed_);
  setSubmitTouchable(!text.empty());
}

void NoteEditorScreen::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto me = self<NoteEditorScreen>();
  const std::weak_ptr<NoteEditorScreen> weakSelf = me;
  // The screen can appear more than once; clearing first keeps each keyboard notice from being
  // handled twice. It drops every observer registered for this object, so a subclass that adds its
  // own must allow for that here and in viewDidDisappear.
  center->removeObserver(this);
  center->addObserver(me, plat::kKeyboardDidShowNotification, [weakSelf](const plat::Notification& n) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidShow(n);
  });
  center->addObserver(me, plat::kKeyboardDidHideNotification, [weakSelf](const plat::Notification&) {
    if (const auto s = weakSelf.lock()) s->handleKeyboardDidHidden();
  });
}

void NoteEditorScreen::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  // The input is in no window while the screen is built, so it takes the keyboard here; once
  // only, so a learner who put the keyboard away keeps it away when a sheet over the editor closes.
  if (keyboardTaken_ || closed_ || !textViewComment_) return;
  // Keeps the result, so if the input refuses the keyboard the next appearance tries again.
  keyboardTaken_ = textViewComment_->becomeFirstResponder();
}

void NoteEditorScreen::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void NoteEditorScreen::defaultMsgCenter(long long tag) {
  if (tag == kSubmitTag) submitTap();
  if (tag == kCancelTag) cancleTap();
}

void NoteEditorScreen::setSubmitTouchable(bool touchable) {
  const auto& submit = navigationView()->m_rightBtn();
  if (!submit) return;
  // Disabled as well as untouchable, so its dimmed title says it cannot be used yet.
  submit->setEnabled(touchable);
  submit->setUserInteractionEnabled(touchable);
  submit->setTitleColor(touchable ? plat::Color::whiteColor() : JWBackgroundView::disabledTitleColor());
}

void NoteEditorScreen::textViewDidChange(plat::TextView&) {
  if (!textViewComment_) return;
  const std::string& text = textViewComment_->text();
  const std::size_t length = plat::text::utf16Length(text);
  lableTishi_->setHidden(!text.empty());
  setSubmitTouchable(!text.empty());
  // A text of exactly kLimit units stays blue; one more turns the counter red. The submit button
  // stays usable then, and submitTap is what turns the text away.
  labelCount_->setTextColor(text.empty() || length > kLimit ? kCountRed : kCountBlue);
  labelCount_->setText(std::to_string(length));
}

// Checks the length before sending: a text over the limit brings up an alert and stays in the
// editor. The result of send is not used, so telling the learner about a failed start is up to the
// subclass.
void NoteEditorScreen::submitTap() {
  if (!textViewComment_ || closed_) return;
  const std::string text = textViewComment_->text();
  if (TextLimit::exceeds(text, TextLimit::Kind::Note)) {
    const auto words = TextLimit::tooLong(TextLimit::Kind::Note);
    std::make_shared<plat::AlertView>(words.title, words.message, localStringByKey("lk_confirm"))->show();
    return;
  }
  send(text);
}

// Returns false while the request is being sent and true once it is over, after putting the
// controls back; the caller then looks at success or failure. Hiding the submit button in between
// keeps a second tap from sending the note again.
bool NoteEditorScreen::showRequestState(appfw::Message& message) {
  const auto& bar = navigationView();
  const auto& submit = bar->m_rightBtn();
  if (message.sending()) {
    if (submit) submit->setHidden(true);
    animateView_->setHidden(false);
    // A repeated sending message must not start a second chain of timer steps, which would turn
    // the spinner at double speed.
    if (!animating_ && !closed_) {
      animating_ = true;
      startAnimation();
    }
    textViewComment_->setTextColor(kGrey);
    bar->setTitle(localStringByKey("ls_submitting"), std::nullopt);
    return false;
  }
  textViewComment_->setTextColor(plat::Color::blackColor());
  animateView_->setHidden(true);
  stopSpinner();
  if (submit) submit->setHidden(false);
  dismissTips();
  return true;
}

// Draws one step and schedules the next, which adds 10 degrees, so 36 steps make a full turn. The
// check at the top ends the chain once the spinner is stopped or the editor closed. The angle is
// not reset, so a later request turns on from where the last one stopped.
void NoteEditorScreen::startAnimation() {
  if (!animating_ || closed_ || !animateView_) return;
  ++animationSteps_;
  animateView_->setTransform(plat::AffineTransform::rotation(angle_ * std::numbers::pi / 180));
  const std::weak_ptr<NoteEditorScreen> weakSelf = self<NoteEditorScreen>();
  spinTimer_ = plat::DispatchQueue::main()->schedule(qa::seconds(kSpinStepSeconds), [weakSelf] {
    if (const auto me = weakSelf.lock()) {
      me->angle_ += 10;
      me->startAnimation();
    }
  });
}

// Clears the flag as well as the timer: the flag lets the next request start the spinner again.
void NoteEditorScreen::stopSpinner() {
  animating_ = false;
  spinTimer_.cancel();
}

// Lays the controls out upwards from the keyboard. With a content height of 416 and a keyboard of
// 216, the counters go to 175 and end 9 points above the keyboard's edge at 200; the input becomes
// 150 high and, starting at 15, ends at 165, 10 points above the counters.
void NoteEditorScreen::handleKeyboardDidShow(const plat::Notification& notification) {
  const double keyboard =
      plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]).size.height;
  const double height = content_->frame().size.height;
  setY(labelCount_, height - keyboard - 25);
  setY(labelAllowed_, height - keyboard - 25);
  setHeight(textViewComment_, height - keyboard - 50);
}

// The same layout without a keyboard: for a height of 416 the counters go to 386 and the input
// becomes 361 high, ending at 376, so the gap of 10 points stays.
void NoteEditorScreen::handleKeyboardDidHidden() {
  const double height = content_->frame().size.height;
  setY(labelCount_, height - 30);
  setY(labelAllowed_, height - 30);
  setHeight(textViewComment_, height - 55);
}

void NoteEditorScreen::cancleTap() {
  // Set first, so that nothing called from here on can start the spinner or a submit again.
  closed_ = true;
  stopSpinner();
  if (textViewComment_) textViewComment_->resignFirstResponder();
  // Has to run before the dismissal, while the tip is still on this screen's view.
  keepTipOnWindow();
  dismissViewController(true);
}

void NoteEditorScreen::keepTipOnWindow() {
  // A tip the editor showed as it closes (提交成功) must stay until it is read: it goes on to the
  // window, which outlives the editor, and stays its whole reading time there.
  auto& tips = appfw::TipCenter::shared();
  const auto& tip = tips.currentTip();
  // A loading tip is left behind, since it belongs to a request this screen no longer follows.
  if (!tip || !tip->visible || tip->kind == appfw::TipKind::Loading) return;
  const auto shown = tip->view.lock();
  const auto window = plat::Window::keyWindow();
  // Moves only a tip shown on this screen's view or inside it; tips of other screens stay where
  // they are. isViewLoaded is tested before view() is used.
  if (!shown || !window || !isViewLoaded() || (shown != view() && !shown->isDescendantOf(view().get())))
    return;
  // Copied first, because presenting the new tip may replace the one that tip refers to.
  const std::string text = tip->text;
  switch (tip->kind) {
    case appfw::TipKind::Success:
      tips.presentSuccessTips(text, window);
      break;
    case appfw::TipKind::Failure:
      tips.presentFailureTips(text, window);
      break;
    default:
      tips.presentMessageTips(text, window);
      break;
  }
}

// Holds the screen strongly, unlike the spinner's timer, so it lives until the delay is over. If
// the learner has closed it by then, the check prevents a second dismissal.
void NoteEditorScreen::closeAfter(double delay) {
  const auto me = self<NoteEditorScreen>();
  plat::DispatchQueue::main()->after(qa::seconds(delay), [me] {
    if (!me->closed_) me->cancleTap();
  });
}
