/*
 * Lets a learner type the answer to a written question below the question's text and hands it to
 * the delegate. The views are built on CREATE_VIEWS; each appearance and each toggle of the
 * question panel then goes through refreshUI, which sizes the panel and reloads the question page,
 * and the end of that load sizes the panel again. A submitted text passes a length check and the
 * validator before it reaches the delegate, and the editor closes shortly after. Cancel,
 * submission and the dismissal notification all end in cancleTap, where closed_ makes the closing
 * happen once. The question and any earlier answer must be set before the views are created.
 */
#include "elearning/exam/screens/SubjectiveQuestionAnswerCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "appframework/RichTextLabel.h"
#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/questions/engine/QuestionHtml.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kStatusBarHeight = 20;
// Used for the page's style and for the text measurement in pageHeight; the two must agree or the
// expanded panel gets the wrong height.
constexpr double kQuestionFontSize = 15;
constexpr const char* kQuestionColor = "#818181";
constexpr const char* kBlankPage = "about:blank";

// Writes six decimals, so 15 becomes "15.000000"; snprintf cuts anything longer than 63
// characters.
std::string decimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

plat::Color blue() {
  return plat::Color::rgb255(21, 140, 219);
}

}  // namespace

// Wraps the question in a page of fixed width. The break rules let a long unbroken word wrap
// instead of widening the page, and the question's own markup goes through sanitize before it is
// inserted.
std::string SubjectiveQuestionAnswerCtrl::questionPage(const std::string& questionHtml, double pageWidth) {
  return "<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: " + decimal(kQuestionFontSize) +
         "; color: " + kQuestionColor +
         ";}\n</style> \n</head> \n<body><div style=\"word-wrap:break-word;"
         "word-break:break-all;width:" +
         decimal(pageWidth) + "px;\"> " + question_html::sanitize(questionHtml) + " </div>\n</body></html>";
}

// Null while there is no navigation view, so code that can run at other times checks the result.
std::shared_ptr<plat::Button> SubjectiveQuestionAnswerCtrl::submitButton() const {
  return navigationView() ? navigationView()->m_rightBtn() : nullptr;
}

void SubjectiveQuestionAnswerCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::DID_APPEAR) {
    // Runs on each appearance, not just the first, and comes before the keyboard is requested so
    // that the text area is already in its final place.
    refreshUI();
    // A text area not yet in a window cannot take the keyboard while the editor is being built.
    if (textViewComment_ && !closed_ && !textViewComment_->isFirstResponder())
      textViewComment_->becomeFirstResponder();
    return;
  }
  if (signal != appfw::BoardSignal::CREATE_VIEWS) return;

  isShowAll_ = false;
  const bool before7 = systemVersionLowerThan("7.0");
  const auto& bar = navigationView();
  bar->setTitle(localStringByKey("ls_add_answer"), std::nullopt);
  bar->setBackgroundViewStyle(JWBackgroundView::kStyleBlue);
  // The closing 1 here and the 2 on the right button are the tags defaultMsgCenter tells apart.
  bar->setLeftBtnTitle(localStringByKey("lk_cancel"), "", "", 1);
  bar->setRightBtnTitle(localStringByKey("ls_just_submit"), "", "", 2);
  const auto submit = submitButton();
  submit->setTitleColor(plat::Color::whiteColor());
  submit->setEnabled(true);
  submit->setHidden(false);

  animateView_ = std::make_shared<plat::ImageView>(imageFrombundle("common-top-loadingWhite"));
  // The spinner is centred over the submit button, which it replaces while an answer is checked: a
  // 20-point spinner on a 60-point button starts 20 points in. The frame is read after the title
  // is set.
  const plat::Rect submitFrame = submit->frame();
  const plat::Size spinnerSize = animateView_->frame().size;
  animateView_->setFrame({{submitFrame.origin.x + (submitFrame.size.width - spinnerSize.width) / 2,
                           submitFrame.origin.y + (submitFrame.size.height - spinnerSize.height) / 2},
                          spinnerSize});
  animateView_->setBackgroundColor(plat::Color::clearColor());
  animateView_->setHidden(true);
  bar->addSubview(animateView_);

  const plat::Rect screen = plat::Screen::main().bounds();
  const plat::Size application{screen.size.width, screen.size.height - kStatusBarHeight};
  // From system 7 on, the view also lies under the status bar, so the content starts at 64 instead
  // of 44 and gets the 20 points back. On a 320 by 568 screen both cases give a height of 504: 548
  // - 64 + 20, and 548 - 44.
  const double top = before7 ? 44 : 64;
  const double width = view()->frame().size.width;
  double height = application.height - top + (before7 ? 0 : kStatusBarHeight);
  // When the screen is wider than tall, the view's two sides change roles: its width gives the
  // content height and its height gives the bar's width.
  if (application.width > application.height) {
    height = view()->frame().size.width;
    plat::Rect barFrame = bar->frame();
    barFrame.size.width = view()->frame().size.height;
    bar->setFrame(barFrame);
  }
  contentView_ = std::make_shared<plat::View>(plat::Rect{{0, top}, {width, height}});
  contentView_->setBackgroundColor(plat::Color::whiteColor());
  view()->addSubview(contentView_);

  createUI();
  const std::weak_ptr<SubjectiveQuestionAnswerCtrl> weak = self<SubjectiveQuestionAnswerCtrl>();
  // ExamViewController posts this when time runs out. The weak capture keeps the registration's
  // callback from holding the editor alive.
  plat::NotificationCenter::defaultCenter()->addObserver(
      self<SubjectiveQuestionAnswerCtrl>(), kDismissNotification, [weak](const plat::Notification&) {
        if (const auto me = weak.lock()) me->cancleTap();
      });
}

// Needs contentView_ in place. The web view comes before the button because the button's position
// is derived from the web view's frame.
void SubjectiveQuestionAnswerCtrl::createUI() {
  validator_ = InputValidatorFactory::validatorForType(0);
  const double width = contentView_->frame().size.width;
  const auto me = self<SubjectiveQuestionAnswerCtrl>();

  answerSubView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {width, kPanelHeight}});
  answerSubView_->setBackgroundColor(plat::Color::rgb255(0xF8, 0xF8, 0xF8));
  contentView_->addSubview(answerSubView_);
  // A provisional frame: it sets the width of the first page, 218, and the first refreshUI
  // replaces its size.
  answerSubWebview_ = std::make_shared<plat::WebView>(plat::Rect{{7, 7}, {228, 35}});
  answerSubWebview_->setBackgroundColor(plat::Color::clearColor());
  answerSubWebview_->setOpaque(true);
  answerSubWebview_->scrollView()->setBackgroundColor(plat::Color::clearColor());
  answerSubWebview_->scrollView()->setBounces(true);
  answerSubWebview_->setDelegate(std::weak_ptr<plat::WebViewDelegate>(me));
  answerSubView_->addSubview(answerSubWebview_);
  reloadQuestion();

  // At the panel's right edge, where the web view's right edge + 15 puts it on a 320-point screen:
  // on a wider one the question's web view widens under a button placed by its first width.
  const plat::Rect web = answerSubWebview_->frame();
  const double showAllX = std::max(web.origin.x + web.size.width + 15, width - kShowAllWidth - 5);
  btnShowAll_ = std::make_shared<plat::Button>(plat::Rect{{showAllX, 15}, {kShowAllWidth, kShowAllHeight}});
  btnShowAll_->setImage(imageFrombundle("QA-detail-showAll"));
  btnShowAll_->setImage(imageFrombundle("QA-detail-showAll"), plat::kStateHighlighted);
  btnShowAll_->setTitle(localStringByKey("ls_just_expend"));
  btnShowAll_->setTitleColor(blue());
  btnShowAll_->titleLabel()->setFrame({{0, 0.5}, {30, 12}});
  btnShowAll_->titleLabel()->setFont(plat::Font::systemFont(12));
  btnShowAll_->setBackgroundColor(plat::Color::clearColor());
  btnShowAll_->setImageEdgeInsets({0, 50, 0, 0});
  // The title keeps the left edge its label's frame gives it and the chevron stands after it: the
  // button's layout would otherwise centre the title where the shifted chevron lies over it.
  btnShowAll_->setTitleEdgeInsets({0, -2 * btnShowAll_->currentImage().width(), 0, 0});
  btnShowAll_->setContentVerticalAlignment(plat::ContentVerticalAlignment::Center);
  btnShowAll_->addTarget(me, &SubjectiveQuestionAnswerCtrl::showAll, plat::kTouchUpInside);
  contentView_->addSubview(btnShowAll_);

  textViewComment_ = std::make_shared<plat::TextView>(plat::Rect{{10, kPanelHeight + 15}, {width - 20, 250}});
  textViewComment_->setFont(plat::Font::systemFont(17));
  textViewComment_->setTextColor(plat::Color::blackColor());
  textViewComment_->setClipsToBounds(true);
  textViewComment_->setUserInteractionEnabled(true);
  textViewComment_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(me));
  contentView_->addSubview(textViewComment_);
  textViewComment_->setText(answerText_);
  textViewComment_->becomeFirstResponder();

  // Stands in as a placeholder, set 5 points right of and 10 below the text area's corner and
  // added after it so that it lies on top. layoutPanel repeats the offsets 15 and 25, so they must
  // change together.
  lableTishi_ = std::make_shared<plat::Label>(
      plat::Rect{{15, kPanelHeight + 25}, {textViewComment_->frame().size.width, 17}});
  lableTishi_->setBackgroundColor(plat::Color::clearColor());
  lableTishi_->setText(localStringByKey("ls_enter_your_answer_here"));
  lableTishi_->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
  lableTishi_->setFont(plat::Font::named("Helvetica", 17));
  lableTishi_->setHidden(!answerText_.empty());
  contentView_->addSubview(lableTishi_);
}

// The page is written for the web view's present width less 10, so any change of that width needs
// a reload.
void SubjectiveQuestionAnswerCtrl::reloadQuestion() {
  answerSubWebview_->loadHTMLString(questionPage(answerSubText_, answerSubWebview_->frame().size.width - 10),
                                    "");
}

void SubjectiveQuestionAnswerCtrl::textViewDidChange(plat::TextView& textView) {
  if (!textView.isFirstResponder()) textView.becomeFirstResponder();
  lableTishi_->setHidden(!textView.text().empty());
  updateSubmitButton();
}

// Any character counts as text here, a space included. The same colour is set for the normal and
// the disabled state, so the title looks right whichever one the button is in.
void SubjectiveQuestionAnswerCtrl::updateSubmitButton() {
  const auto submit = submitButton();
  if (!submit || !textViewComment_) return;
  const bool hasText = !textViewComment_->text().empty();
  submit->setEnabled(hasText);
  const plat::Color title = hasText ? plat::Color::whiteColor() : JWBackgroundView::disabledTitleColor();
  submit->setTitleColor(title);
  submit->setTitleColor(title, plat::kStateDisabled);
}

// Asks the loaded page for its height and measures the text itself when the answer is unusable.
double SubjectiveQuestionAnswerCtrl::pageHeight() const {
  const std::string reported =
      answerSubWebview_->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight");
  char* end = nullptr;
  const double height = std::strtod(reported.c_str(), &end);
  // The whole reply must be a positive number: "240" is taken, while an empty reply, "0" or
  // "240px" falls through to the measurement.
  if (!reported.empty() && end && *end == '\0' && height > 0) return height;
  // This platform's page does no layout: measure the question's text as the page sets it.
  const std::string text = appfw::RichTextLabel::stripTags(question_html::sanitize(answerSubText_));
  double measured = 0;
  for (const auto& line :
       plat::TextMetrics::layout(text, plat::Font::systemFont(kQuestionFontSize), kExpandedWebWidth - 10))
    measured += line.height;
  // Rounded up so that the last line is not cut: three lines of 18.3 make 54.9 and give 55.
  return std::ceil(measured);
}

// Sizes the panel for its collapsed or expanded state and moves the button and the text area to
// fit. It never reloads the page, so webViewDidFinishLoad can call it without starting a loop.
void SubjectiveQuestionAnswerCtrl::layoutPanel() {
  if (!answerSubView_) return;
  // The tallest question area that still leaves room for the button and 12 points of spacing
  // within the largest panel.
  const double limit = kExpandedPanelHeight - kShowAllHeight - 12;
  plat::Rect panel = answerSubView_->frame();
  plat::Rect web = answerSubWebview_->frame();
  plat::Rect button = btnShowAll_->frame();
  if (!isShowAll_) {
    btnShowAll_->setImage(imageFrombundle("QA-detail-showAll"));
    btnShowAll_->setImage(imageFrombundle("QA-detail-showAll"), plat::kStateHighlighted);
    btnShowAll_->setTitle(localStringByKey("ls_just_expend"));
    panel.size.height = kPanelHeight;
    button.origin.y = (panel.size.height - kShowAllHeight) / 2;
    web.size = {panel.size.width - 8 - kShowAllWidth, panel.size.height - 16};
    answerSubWebview_->scrollView()->setBounces(false);
    // A collapsed question can be neither scrolled nor touched; expanding it turns both on again.
    answerSubWebview_->setUserInteractionEnabled(false);
  } else {
    btnShowAll_->setTitle(localStringByKey("ls_just_hidden"));
    const double height = pageHeight();
    // A long question gets the largest panel and scrolls inside it; a shorter one shrinks the
    // panel to fit. At a height of 100 the panel is 112 plus the button's height.
    if (height > limit) {
      panel.size.height = kExpandedPanelHeight;
      web.size = {kExpandedWebWidth, limit};
    } else {
      panel.size.height = height + kShowAllHeight + 12;
      web.size = {kExpandedWebWidth, height};
    }
    btnShowAll_->setImage(imageFrombundle("QA-detail-showBack"));
    btnShowAll_->setImage(imageFrombundle("QA-detail-showBack"), plat::kStateHighlighted);
    // The button is a sibling of the panel, not its child; the panel's height works as a position
    // because the panel starts at the top of the same parent.
    button.origin.y = panel.size.height - 8 - kShowAllHeight;
    answerSubWebview_->scrollView()->setBounces(true);
    answerSubWebview_->setUserInteractionEnabled(true);
  }
  answerSubView_->setFrame(panel);
  answerSubWebview_->setFrame(web);
  btnShowAll_->setFrame(button);
  plat::Rect text = textViewComment_->frame();
  // Only the vertical position changes, so the text area keeps its height and moves down when the
  // panel grows.
  text.origin.y = panel.size.height + 15;
  textViewComment_->setFrame(text);
  plat::Rect placeholder = lableTishi_->frame();
  placeholder.origin.y = panel.size.height + 25;
  lableTishi_->setFrame(placeholder);
}

// The layout comes first because reloadQuestion writes the page for the width the layout has just
// set.
void SubjectiveQuestionAnswerCtrl::refreshUI() {
  if (!answerSubView_) return;
  layoutPanel();
  reloadQuestion();
  updateSubmitButton();
}

void SubjectiveQuestionAnswerCtrl::showAll() {
  isShowAll_ = !isShowAll_;
  refreshUI();
}

// Admits only the page loaded from a string, which has an empty or blank address, so a link inside
// the question cannot lead the panel elsewhere.
bool SubjectiveQuestionAnswerCtrl::shouldStartLoadWithRequest(plat::WebView&, const plat::URLRequest& request,
                                                              plat::WebViewNavigationType) {
  return request.url.empty() || request.url == kBlankPage;
}

// The styles can be set only once the page has a body. The background repeats the panel's own grey
// so that the web view blends into it.
void SubjectiveQuestionAnswerCtrl::webViewDidFinishLoad(plat::WebView& webView) {
  webView.stringByEvaluatingJavaScriptFromString(
      "document.getElementsByTagName('body')[0].style.webkitTextFillColor= '#818181'");
  webView.stringByEvaluatingJavaScriptFromString(
      "document.getElementsByTagName('body')[0].style.background='#f8f8f8'");
  // The page's height is known only now, so an expanded panel is sized a second time.
  if (&webView == answerSubWebview_.get()) layoutPanel();
}

void SubjectiveQuestionAnswerCtrl::setSpinning(bool spinning) {
  if (animateView_) animateView_->setHidden(!spinning);
  const bool wasAnimating = animating_;
  animating_ = spinning;
  // Started only on the change from still to spinning; a second call would run two chains side by
  // side and double the speed. The flag must be set before, since startAnimation tests it.
  if (spinning && !wasAnimating) startAnimation();
}

// Each step turns the spinner to the current angle and its completion starts the next, 10 degrees
// further: 36 steps of 5 ms make a full turn in about 0.18 seconds. Clearing animating_ ends the
// chain at the next completion.
void SubjectiveQuestionAnswerCtrl::startAnimation() {
  if (!animating_ || !animateView_) return;
  const std::weak_ptr<SubjectiveQuestionAnswerCtrl> weak = self<SubjectiveQuestionAnswerCtrl>();
  const auto spinner = animateView_;
  const double radians = angle_ * std::numbers::pi / 180;
  plat::View::animate(
      0.005, 0, plat::kAnimationCurveLinear,
      [spinner, radians] { spinner->setTransform(plat::AffineTransform::rotation(radians)); },
      [weak](bool) {
        const auto me = weak.lock();
        if (!me || !me->animating_) return;
        me->angle_ += 10;
        me->startAnimation();
      });
}

void SubjectiveQuestionAnswerCtrl::defaultMsgCenter(long long tag) {
  if (tag == 1)
    cancleTap();
  else if (tag == 2)
    submitTap();
}

void SubjectiveQuestionAnswerCtrl::submitTap() {
  if (closed_ || !textViewComment_) return;
  const std::string text = textViewComment_->text();
  const auto me = self<SubjectiveQuestionAnswerCtrl>();
  // The length is counted in UTF-16 units, so an emoji outside the basic plane uses up two. A text
  // that is too long leaves the editor open and unchanged.
  if (plat::text::utf16Length(text) > kMaxAnswerLength) {
    ZUQUIAlertView::initWithTitle(localStringByKey("ls_answer_exceeds_limits"),
                                  localStringByKey("ls_answer_no_more_500"), me,
                                  localStringByKey("lk_confirm"), {})
        ->show();
    return;
  }
  const auto submit = submitButton();
  // Hidden and disabled while the answer is checked, so that it cannot be submitted twice.
  submit->setHidden(true);
  submit->setEnabled(false);
  setSpinning(true);
  validator_->validateInput(
      text,
      [this, me, text, submit] {
        const auto owner = delegate();
        if (!owner || !owner->answersCommitAnswer()) return;
        owner->commitAnswerWithanswerText(text);
        const std::weak_ptr<SubjectiveQuestionAnswerCtrl> weak = me;
        // The spinner stays for 800 ms after the delegate has the answer. If the editor was closed
        // in the meantime, cancleTap returns without doing anything.
        plat::dispatchAfter(std::chrono::milliseconds(800), plat::DispatchQueue::main(), [weak] {
          const auto editor = weak.lock();
          if (!editor) return;
          if (const auto button = editor->submitButton()) {
            button->setEnabled(true);
            button->setHidden(false);
          }
          editor->setSpinning(false);
          editor->cancleTap();
        });
      },
      [this, me, submit] {
        // A rejected text stays in the box for the learner to correct; the alert shows the
        // validator's reason, or an empty message if it gives none.
        ZUQUIAlertView::initWithTitle(localStringByKey("ls_input_illegal"),
                                      validator_->validPrompt().value_or(""), me,
                                      localStringByKey("lk_confirm"), {})
            ->show();
        submit->setHidden(false);
        setSpinning(false);
      });
}

void SubjectiveQuestionAnswerCtrl::cancleTap() {
  // A time-out can arrive while a submitted answer waits to close the editor: close once.
  if (closed_) return;
  // Set before anything else, so that a call arriving during the dismissal finds the editor
  // already closed.
  closed_ = true;
  setSpinning(false);
  if (textViewComment_) textViewComment_->resignFirstResponder();
  dismissViewController(true);
  // Posted after a cancel as well as after a submission, so an observer cannot conclude from it
  // that an answer was handed in.
  plat::NotificationCenter::defaultCenter()->post(kClosedNotification);
}
