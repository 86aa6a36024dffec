/*
 * Collects a star score and a comment and sends them as one evaluation for the type and IdNum set
 * by key. loadDatas sets the starting values, star taps write the score straight into
 * userEvaluation_, and the comment is taken from the text view only on confirm. The answer comes
 * back through ApiRoutine: success shows a hint and closes the screen after a delay, while failure
 * leaves the form open for another try. isSubmitting_ spans the time from sending to that end and
 * blocks further confirms. Keyboard notifications resize the text view meanwhile.
 */
#include "elearning/course/screens/EvaluationMineViewController.h"

#include "elearning/course/screens/CourseScreensSupport.h"
#include "elearning/qa/views/RZFAQGetExpView.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

using plat::Value;

namespace {

// With these values the parts stack up downwards: stars 89 to 113, caption 128 to 146, band 171 to
// 186, text view from 206. Each part is placed from the one above, so a change here moves
// everything below it.
constexpr double kStarsWidth = 223;
constexpr double kStarsHeight = 24;
constexpr double kStarsY = 89;
constexpr double kButtonExtraWidth = 50;

// Splits a 0xRRGGBB number into its three bytes: 0x818181 becomes 129, 129, 129. Nothing limits it
// to greys.
plat::Color grey(int hex) {
  return plat::Color::rgb255((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
}

}  // namespace

const plat::KeyTable& EvaluationMineViewController::classKeys() {
  using S = EvaluationMineViewController;
  // Built once on first use and chained to the base class's table, so the base keys keep working
  // beside these two.
  static const plat::KeyTable table = [] {
    plat::KeyTable keys(&BaseViewController::classKeys());
    keys.add<S>(
        "type", [](const S& s) { return Value(s.type_); },
        [](S& s, const Value& v) { s.type_ = v.integerValue(); });
    // IdNum_ stays a Value and is handed on to the request as it came, whereas type is turned into
    // an integer.
    keys.add<S>(
        "IdNum", [](const S& s) { return s.IdNum_; }, [](S& s, const Value& v) { s.IdNum_ = v; });
    return keys;
  }();
  return table;
}

void EvaluationMineViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS:
      createViews();
      break;
    case appfw::BoardSignal::LOAD_DATAS:
      loadDatas();
      break;
    // The keyboard is observed from each appearance on, and the observing ends only with
    // FREE_DATAS.
    case appfw::BoardSignal::WILL_APPEAR:
      observeKeyboard();
      break;
    case appfw::BoardSignal::FREE_DATAS:
      plat::NotificationCenter::defaultCenter()->removeObserver(this);
      if (userEvaluateModel_) userEvaluateModel_->removeObserver(this);
      break;
    default:
      break;
  }
}

void EvaluationMineViewController::createViews() {
  setAutomaticallyAdjustsScrollViewInsets(true);
  setEdgesForExtendedLayout(kRectEdgeNone);
  showNavigationBarAnimated(false);
  const double width = plat::Screen::main().bounds().size.width;
  const double height = plat::Screen::main().bounds().size.height;
  view()->setBackgroundColor(plat::Color::whiteColor());

  const auto bar = navigationView();
  bar->setBackgroundColor(plat::Color::whiteColor());
  // The bar's surface, blue by default, is what shows: white too, under the black title.
  if (const auto& surface = bar->m_navView()) {
    surface->setImage(plat::Image());
    surface->setBackgroundColor(plat::Color::whiteColor());
  }
  bar->setTitle(localStringByKey("ls_comment_title_comments"), std::nullopt);
  if (const auto& title = bar->m_titleLabel()) title->setTextColor(plat::Color::blackColor());
  // The tags are what JWBackgroundViewBtnSelect receives, so they alone decide which button
  // cancels and which confirms.
  bar->setLeftBtnTitle(localStringByKey("lk_cancel"), "", "", kCancelTag);
  bar->setRightBtnTitle(localStringByKey("lk_confirm"), "", "", kConfirmTag);
  for (const auto& [button, alignment] :
       {std::pair{bar->m_leftBtn(), plat::ContentHorizontalAlignment::Left},
        std::pair{bar->m_rightBtn(), plat::ContentHorizontalAlignment::Right}}) {
    if (!button) continue;
    button->setContentHorizontalAlignment(alignment);
    button->setTitleColor(grey(0x818181));
    auto frame = button->frame();
    // Both buttons grow by 50 points for their text. The right one also moves left by 50, so its
    // outer edge stays in place and it widens towards the middle.
    if (alignment == plat::ContentHorizontalAlignment::Right) frame.origin.x -= kButtonExtraWidth;
    frame.size.width += kButtonExtraWidth;
    button->setFrame(frame);
  }
  auto hairline = std::make_shared<plat::Layer>();
  hairline->setFrame({{0, bar->frame().size.height - 0.5}, {width, 0.5}});
  hairline->setBorderWidth(1);
  hairline->setBorderColor(grey(0xE1E1E1));
  bar->layer().addSublayer(hairline);

  std::weak_ptr<EvaluationMineViewController> weakMe = self<EvaluationMineViewController>();
  // The callback holds the screen weakly, because the screen owns the star view and a strong
  // pointer back would keep both alive.
  starView_ = EvaluationView::create({{(width - kStarsWidth) / 2, kStarsY}, {kStarsWidth, kStarsHeight}}, 3,
                                     Value(5), [weakMe](const Value& score) {
                                       if (const auto me = weakMe.lock()) me->starTapped(score);
                                     });
  view()->addSubview(starView_);

  markLB_ = std::make_shared<plat::Label>(plat::Rect{{0, starView_->frame().maxY() + 15}, {width, 18}});
  markLB_->setTextColor(grey(0x818181));
  markLB_->setTextAlignment(plat::TextAlignment::Center);
  markLB_->setFont(plat::Font::systemFont(16));
  markLB_->setBackgroundColor(plat::Color::clearColor());
  // This is the caption scoreKey gives for 5, the star loadDatas starts with. The two must agree,
  // or an untouched form would send a score other than the one it describes.
  markLB_->setText(localStringByKey("ls_comment_click_great"));
  view()->addSubview(markLB_);

  bandView_ = std::make_shared<plat::View>(plat::Rect{{0, markLB_->frame().maxY() + 25}, {width, 15}});
  bandView_->setBackgroundColor(grey(0xF5F5F5));
  view()->addSubview(bandView_);

  const double inputY = bandView_->frame().maxY() + 20;
  // The height leaves 20 points at the bottom: on a 568-point screen, 568 - 206 - 20 = 342.
  // handleKeyboardDidHidden restores this same height, so the margin has to match there.
  commentView_ =
      std::make_shared<plat::TextView>(plat::Rect{{10, inputY}, {width - 20, height - inputY - 20}});
  commentView_->setTextColor(grey(0x333333));
  commentView_->setFont(plat::Font::systemFont(16));
  commentView_->setDelegate(
      std::static_pointer_cast<plat::TextViewDelegate>(self<EvaluationMineViewController>()));
  view()->addSubview(commentView_);

  // The placeholder is a label inside the text view, so it scrolls and moves with it;
  // textViewDidChange hides it as soon as there is text.
  mockPlaceHolder_ = std::make_shared<plat::Label>(plat::Rect{{2, 10}, {300, 14}});
  mockPlaceHolder_->setBackgroundColor(plat::Color::clearColor());
  mockPlaceHolder_->setTextColor(grey(0x878787));
  mockPlaceHolder_->setFont(plat::Font::systemFont(16));
  mockPlaceHolder_->setText(localStringByKey("ls_comment_write_review"));
  commentView_->addSubview(mockPlaceHolder_);
  // The content was added after the bar and would otherwise lie above it.
  view()->bringSubviewToFront(bar);
}

// Also called by commitEvaluation when no evaluation exists, so it has to leave a complete one
// behind: 5 stars and an empty comment. Clearing the two flags lets the first input and the first
// star tap be reported again.
void EvaluationMineViewController::loadDatas() {
  starScore_ = Value(5);
  userEvaluation_ = std::make_shared<UserEvaluateEntity>();
  userEvaluation_->setStar(Value(5));
  userEvaluation_->setContent("");
  isEvaInput_ = false;
  isEvaStar_ = false;
}

void EvaluationMineViewController::observeKeyboard() {
  const auto center = plat::NotificationCenter::defaultCenter();
  // Appearing can happen more than once. Without removing the earlier registrations, each return
  // to the screen would add another pair and the handlers would run several times per
  // notification.
  center->removeObserver(this, plat::kKeyboardWillShowNotification);
  center->removeObserver(this, plat::kKeyboardDidHideNotification);
  const auto me = self<EvaluationMineViewController>();
  center->addObserver(me, plat::kKeyboardWillShowNotification,
                      [raw = me.get()](const plat::Notification& n) { raw->handleKeyboardDidShow(n); });
  center->addObserver(me, plat::kKeyboardDidHideNotification,
                      [raw = me.get()](const plat::Notification&) { raw->handleKeyboardDidHidden(); });
}

void EvaluationMineViewController::report(const char* name, const char* text) const {
  course_screens::reportOperation(name, text);
}

void EvaluationMineViewController::JWBackgroundViewBtnSelect(long long tag) {
  if (tag == kConfirmTag)
    commitEvaluation();
  else if (tag == kCancelTag)
    cancleTap();
}

void EvaluationMineViewController::cancleTap() {
  report("ele_public_evaundo", "公开课评价取消");
  dismissViewController(false);
}

void EvaluationMineViewController::leftButtonPress() {
  dismissViewController(true);
}

// Caption keys exist for 1 to 5 only; the empty result tells starTapped to leave the caption
// alone.
std::string EvaluationMineViewController::scoreKey(long long score) {
  switch (score) {
    case 5:
      return "ls_comment_click_great";
    case 4:
      return "ls_comment_click_very_good";
    case 3:
      return "ls_comment_click_good";
    case 2:
      return "ls_comment_click_ok";
    case 1:
      return "ls_comment_click_no_good";
    default:
      return "";
  }
}

void EvaluationMineViewController::starTapped(const Value& score) {
  // The score is stored whatever its value, even when no caption belongs to it.
  if (userEvaluation_) userEvaluation_->setStar(score);
  if (const auto key = scoreKey(score.integerValue()); !key.empty() && markLB_)
    markLB_->setText(localStringByKey(key));
  // Only the first tap is reported; further changes of the score are not.
  if (!isEvaStar_) {
    isEvaStar_ = true;
    report("ele_public_evastar", "公开课评价星级");
  }
}

// The limit counts UTF-16 units, not characters or bytes. With a limit of 5, "abcd" followed by an
// emoji has 6 units; unit 4 is the first half of the emoji, so the cut moves back to 4 and "abcd"
// remains. The limit must be at least 1, as the unit before it is read.
std::string EvaluationMineViewController::cutToLimit(const std::string& text, std::size_t limit) {
  if (plat::text::utf16Length(text) <= limit) return text;
  std::size_t cut = limit;
  // Half a surrogate pair is no text: the emoji straddling the limit goes whole.
  if (const char16_t last = plat::text::characterAt(text, limit - 1); last >= 0xD800 && last <= 0xDBFF) --cut;
  return plat::text::substringTo(text, cut);
}

void EvaluationMineViewController::textViewDidChange(plat::TextView& input) {
  if (!isEvaInput_) {
    isEvaInput_ = true;
    report("ele_public_evainput", "公开课评价输入");
  }
  const std::string text = input.text();
  if (mockPlaceHolder_) mockPlaceHolder_->setHidden(!text.empty());
  // The text is cut after the change has happened, so pasted text is shortened too and not
  // refused. The result is within the limit, so a further pass over it would not cut or warn
  // again.
  if (plat::text::utf16Length(text) > kCommentLimit) {
    presentMessageTips(localStringByKey("ls_comment_input_limit"));
    input.setText(cutToLimit(text, kCommentLimit));
  }
}

void EvaluationMineViewController::handleKeyboardDidShow(const plat::Notification& notification) {
  if (!commentView_) return;
  // The end frame is the keyboard's final place, so the text view is sized once for it. With a
  // 568-point screen, a 216-point keyboard and the text view at 206, the height becomes 568 - 216
  // - 206 - 20 = 126.
  const double keyboard =
      plat::rectValue(notification.userInfo[plat::kKeyboardFrameEndUserInfoKey]).size.height;
  auto frame = commentView_->frame();
  const double width = plat::Screen::main().bounds().size.width;
  frame = {{10, frame.origin.y},
           {width - 20, plat::Screen::main().bounds().size.height - keyboard - frame.origin.y - 20}};
  commentView_->setFrame(frame);
}

// Only the height is set back; position and width are the same with and without the keyboard.
void EvaluationMineViewController::handleKeyboardDidHidden() {
  if (!commentView_) return;
  auto frame = commentView_->frame();
  frame.size.height = plat::Screen::main().bounds().size.height - frame.origin.y - 20;
  commentView_->setFrame(frame);
}

void EvaluationMineViewController::commitEvaluation() {
  // The server stores every evaluation it is sent: a second confirm must not make a second one.
  if (isSubmitting_) return;
  report("ele_public_evaok", "公开课评价确定");
  // Checked before isSubmitting_ is set, so an offline attempt leaves the confirm button usable.
  if (!RZPubFunction::isConnectNetWork()) {
    presentFailureTips(localStringByKey("lk_network_failed_try_again"));
    return;
  }
  // Guarantees an object for the dereference below; a newly made one carries the default 5 stars.
  if (!userEvaluation_) loadDatas();
  userEvaluation_->setContent(commentView_ ? commentView_->text() : std::string());
  // A retry after a failure makes a new model. The old one must stop reporting here, since
  // ApiRoutine goes by response class and could not tell the two apart.
  if (userEvaluateModel_) userEvaluateModel_->removeObserver(this);
  userEvaluateModel_ =
      appfw::Model::modelWithObserver<UserEvaluateModel>(self<EvaluationMineViewController>());
  // Set before the request starts, so an answer that arrives during the call can already clear it.
  isSubmitting_ = true;
  userEvaluateModel_->commitUserEvaluation(*userEvaluation_, type_, IdNum_);
}

void EvaluationMineViewController::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  // Answers of other classes are dropped, and a routine that is merely sending falls through the
  // branches below without effect.
  if (!routine || !routine->isResClass(UserEvaluateModel::kResponseClass)) return;
  if (routine->succeed()) {
    const auto hint =
        RZFAQGetExpView::initWithFrame(plat::Screen::main().bounds(), localStringByKey("ls_submit_success"));
    hint->show();
    if (RZPubFunction::isConnectNetWork())
      plat::NotificationCenter::defaultCenter()->post("EvaluationChange");
    // The strong pointer keeps the screen alive until the delay has passed. isSubmitting_ stays
    // set during that time, so a confirm tapped while the hint is up sends nothing.
    auto me = self<EvaluationMineViewController>();
    plat::DispatchQueue::main()->after(
        std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kCloseDelay)), [me, hint] {
          hint->dismiss();
          me->isSubmitting_ = false;
          me->cancleTap();
        });
  } else if (routine->failed()) {
    // Cleared so the learner can confirm again; stars and comment are still in place.
    isSubmitting_ = false;
    presentMessageTips(localStringByKey("ls_submit_failed"));
  } else if (routine->cancelled()) {
    // A cancelled request shows no message but must free the confirm button as well.
    isSubmitting_ = false;
  }
}
