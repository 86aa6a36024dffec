/*
 * Shows an exam's questions as numbered buttons on four side-by-side pages, one per segment tab,
 * with a submit button below. Layout is set up once at CREATE_VIEWS; at WILL_APPEAR the buttons
 * are rebuilt from the part lists. A question is identified throughout by its position across all
 * parts of answerArr_, and a button's tag is that index plus a base for its page. currentSegTag_,
 * 1 to 4, must name the visible page, because taps are decoded with that page's base. Choosing a
 * question or submitting dismisses the screen and then tells the delegate.
 */
#include "elearning/exam/screens/ExamQuestionCardCtrl.h"

#include <cmath>
#include <regex>

#include "container/KQPWendel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

// Both heights start at the top of the screen. They differ by 44, the height of the segment bar
// placed at top, so the grown navigation view ends exactly where the segment bar does.
struct Bars {
  double top;          // T: the navigation view
  double withSegment;  // N: the navigation view grown over the segment bar
};

Bars bars() {
  return systemVersionLowerThan("7.0") ? Bars{44, 88} : Bars{64, 108};
}

struct PageInfo {
  const char* titleKey;
  const char* analyticsLabel;
};

// Indexed by page, which is the segment tag minus 1. The order has to match partsOfPage, or a tab
// would show another tab's questions. The analytics label is fixed text, independent of the
// translated title.
constexpr PageInfo kPages[4] = {
    {"ls_all", "全部"}, {"ls_answered", "已做"}, {"ls_unanswered", "未做"}, {"ls_uncertain", "暂不确定"}};

struct Look {
  const char* normal;
  const char* highlighted;
  const char* currentNormal;
  const char* currentHighlighted;
};

// Picks four images for an answer type: a normal and a pressed one, for an ordinary question and
// for the current one. Types without a case, 0 among them, get the undo set.
Look lookOf(long long answerType) {
  switch (answerType) {
    case ExamQuestionCardCtrl::kAnsweredType:
      return {"tika_yida_normal", "tika_yida_normal", "tika_dui_current_yida", "tika_dui_current_yida_click"};
    case 1:
      return {"tika_dui_normal", "tika_dui_click", "tika_dui_current_normal", "tika_dui_current_click"};
    case 2:
      return {"tika_cuo_normal", "tika_cuo_click", "tika_cuo_current_normal", "tika_cuo_current_click"};
    default:
      return {"tika_undo_normal", "tika_undo_click", "tika_current_normal", "tika_current_click"};
  }
}

// The caps are half the image's size, so the middle stretches while the corners keep their shape.
// A 41 wide image gets a left cap of 20.
plat::Image stretched(const plat::Image& image) {
  return image.stretchableImage(static_cast<int>(image.width() / 2), static_cast<int>(image.height() / 2));
}

}  // namespace

// Builds the views in code and stores them in the owner's outlets. An owner of another class gets
// an empty list and no views. The frames come from the view's size at load time, so
// handleBoardSignal places them again later.
appfw::NibRegistry::Objects ExamQuestionCardCtrl::buildNib(const std::shared_ptr<plat::Object>& owner) {
  const auto screen = std::dynamic_pointer_cast<ExamQuestionCardCtrl>(owner);
  if (!screen) return {};
  const auto root = screen->view();
  const plat::Size size = root->frame().size;
  auto outer = std::make_shared<plat::ScrollView>(plat::Rect{{0, 0}, {size.width, size.height}});
  for (int page = 0; page < 4; ++page) {
    auto pageView =
        std::make_shared<plat::ScrollView>(plat::Rect{{size.width * page, 0}, {size.width, size.height}});
    outer->addSubview(pageView);
    screen->pages_[static_cast<std::size_t>(page)] = pageView;
  }
  auto commit = std::make_shared<plat::Button>(
      plat::Rect{{0, size.height - kCommitHeight}, {size.width, kCommitHeight}});
  root->addSubview(outer);
  root->addSubview(commit);
  screen->outScrollView_ = outer;
  screen->commitButton_ = commit;
  return {outer, commit};
}

void ExamQuestionCardCtrl::viewDidLoad() {
  const auto me = shared_from_this();
  // Loaded before the base class runs, so the outlets are already filled for whatever the base
  // sets off.
  appfw::NibRegistry::shared().loadNibNamedOr(kNibName, me, [&](const auto&) { return buildNib(me); });
  BaseViewController::viewDidLoad();
}

void ExamQuestionCardCtrl::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  switch (signal) {
    case appfw::BoardSignal::CREATE_VIEWS: {
      view()->setBackgroundColor(plat::Color::rgb255(0xF5, 0xF5, 0xF5));
      const auto& bar = navigationView();
      bar->setTitle(localStringByKey("ls_question_card"), std::nullopt);
      bar->setLeftBtnTitle(localStringByKey("ls_close"), "", "", 1);
      buildSegmentAndPages();
      if (const auto commit = commitButton()) {
        commit->setTitle(localStringByKey("ls_exam_submit"));
        commit->setTitleColor(plat::Color::whiteColor());
        commit->setTitleColor(plat::Color::white(1, 0.5), plat::kStateHighlighted);
        commit->setTitleColor(plat::Color::rgb255(0x81, 0x81, 0x81), plat::kStateDisabled);
        commit->setBackgroundImage(stretched(imageFrombundle("QA-detail-footerBG")));
        // Put back on the bottom edge using the view's present height, which may differ from the
        // height buildNib saw.
        plat::Rect frame = commit->frame();
        frame.origin.y = view()->frame().size.height - frame.size.height;
        commit->setFrame(frame);
        commit->addTarget(self<ExamQuestionCardCtrl>(), &ExamQuestionCardCtrl::commitBtnPress,
                          plat::kTouchUpInside);
      }
      break;
    }
    case appfw::BoardSignal::WILL_APPEAR: {
      // The rebuild must come first: setSelectAnswerAtIndex looks its button up by tag and would
      // otherwise remember one that is about to be removed.
      refreshPaperPartQestionBtn();
      setSelectAnswerAtIndex(currentAnswerIndex_);
      updateCommitButton();
      const double width = view()->frame().size.width;
      for (int page = 0; page < 4; ++page) {
        const auto pageView = this->pageView(page);
        if (!pageView) continue;
        const plat::Rect frame = pageView->frame();
        // Pages are laid out again for the current width, since paging offsets are multiples of
        // it. Making the content as wide as the page keeps a page from scrolling sideways.
        pageView->setFrame({{width * page, frame.origin.y}, {width, frame.size.height}});
        pageView->setContentSize({width, pageView->contentSize().height});
      }
      if (const auto outer = outScrollView()) {
        const plat::Rect frame = outer->frame();
        outer->setFrame({{0, bars().top + 42}, {width, frame.size.height}});
      }
      break;
    }
    default:
      break;
  }
}

void ExamQuestionCardCtrl::buildSegmentAndPages() {
  const plat::Size size = view()->frame().size;
  const Bars b = bars();
  plat::Rect barFrame = navigationView()->frame();
  barFrame.size.height = b.withSegment;
  navigationView()->setFrame(barFrame);
  currentSegTag_ = 1;

  // Bank ids have to run from 201 to 204, because jwSegmentSelectBtn subtracts 200 to get the
  // segment tag.
  std::vector<CBank> banks;
  for (int page = 0; page < 4; ++page)
    banks.push_back({kFirstBankId + page, localStringByKey(kPages[page].titleKey)});
  JWSegmentView::Config look;
  look.m_position = 1;
  look.m_bgColor = plat::Color::clearColor();
  look.m_btnSlideName = "segment_bg2.png";
  look.m_btnSlideColor = plat::Color::clearColor();
  look.m_btnSlideSize = {size.width / 4, 4};
  look.m_btnTitleColor = plat::Color::whiteColor();
  look.m_btnSpace = 0;
  look.m_btnSize = {(size.width - 20) / 4, 28};
  look.m_btnPoint = {0, 0};
  look.m_btnBgPoint = {0, 38};
  segmentView_ = std::make_shared<JWSegmentView>(plat::Rect{{0, b.top}, {size.width, 44}}, look);
  segmentView_->setBackgroundColor(plat::Color::clearColor());
  segmentView_->setSegmentSelectDelegate(self<ExamQuestionCardCtrl>());
  view()->addSubview(segmentView_);
  segmentView_->setBtnMsgArray(std::move(banks));
  segmentView_->showJWSegment();
  // currentSegTag_ is already 1 here, so if this selection is reported back as bank 201,
  // jwSegmentSelectBtn returns early and logs no event.
  segmentView_->setBtnSelect(currentSegTag_ + 200);

  const auto outer = outScrollView();
  if (!outer) return;
  // With a view 568 high and top 64, the pages start at 106 and are 418 high. They end at 524,
  // leaving 44 points at the bottom for the submit button.
  const double height = size.height - b.top - 86;
  outer->setFrame({{0, b.top + 42}, {size.width, height}});
  outer->setDelegate(std::weak_ptr<plat::ScrollViewDelegate>(self<ExamQuestionCardCtrl>()));
  outer->setPagingEnabled(true);
  outer->setBounces(false);
  outer->setShowsHorizontalScrollIndicator(false);
  outer->setContentSize({4 * size.width, height});
  outer->setContentOffset({static_cast<double>(currentSegTag_ - 1) * size.width, 0}, false);
  for (int page = 0; page < 4; ++page)
    if (const auto pageView = this->pageView(page)) {
      plat::Rect frame = pageView->frame();
      frame.size.height = height;
      pageView->setFrame(frame);
    }
}

// The first column needs 60 points of width and each further one kColumnWidth more. A width of
// exactly 60 gives 1; a narrower view gives 0 or less, which buildPage must reject before dividing
// by it.
long long ExamQuestionCardCtrl::columnsForWidth(double width) {
  return static_cast<long long>((width - 60) / kColumnWidth + 1);
}

// Removes anything between angle brackets and indents with four spaces, so "<b>Part 1</b>" becomes
// "    Part 1". A "<" with no later ">" stays in the text.
std::string ExamQuestionCardCtrl::partTitle(const std::string& title) {
  static const std::regex markup("<[^>]*>");
  return "    " + std::regex_replace(title, markup, "");
}

std::string ExamQuestionCardCtrl::analyticsLabel(long long segTag) {
  return segTag >= 1 && segTag <= 4 ? kPages[segTag - 1].analyticsLabel : "";
}

const ExamQuestionCardCtrl::Parts& ExamQuestionCardCtrl::partsOfPage(int page) const {
  switch (page) {
    case 1:
      return doneAnswerArr_;
    case 2:
      return notYetAnswerArr_;
    case 3:
      return unSureAnswerArr_;
    default:
      return answerArr_;
  }
}

void ExamQuestionCardCtrl::refreshPaperPartQestionBtn() {
  // The remembered button belongs to the old set, which buildPage is about to remove.
  currentSelectBtn_.reset();
  for (int page = 0; page < 4; ++page)
    buildPage(page);
}

void ExamQuestionCardCtrl::buildPage(int page) {
  const auto pageView = this->pageView(page);
  if (!pageView) return;
  // Loops over a copy, because removeFromSuperview changes the list being walked.
  for (const auto& subview : std::vector<plat::ViewPtr>(pageView->subviews()))
    subview->removeFromSuperview();
  const double width = view()->frame().size.width;
  const long long columns = columnsForWidth(width);
  if (columns < 1) return;
  double y = 0;
  for (const auto& part : partsOfPage(page)) {
    auto title = std::make_shared<plat::Label>(plat::Rect{{0, y}, {width, kTitleHeight}});
    title->setText(partTitle(part->Title().stringValue()));
    title->setTextColor(plat::Color::rgb255(0x81, 0x81, 0x81));
    title->setBackgroundColor(plat::Color::rgb255(0xE9, 0xE9, 0xE9));
    title->setFont(plat::Font::systemFont(16));
    pageView->addSubview(title);
    y += kTitleHeight;

    const auto& items = part->QuestionIds().arrayItems();
    const auto count = static_cast<long long>(items.size());
    for (long long t = 0; t < count; ++t) {
      const auto card = items[static_cast<std::size_t>(t)].as<CQuestionCard>();
      // Numbers come from the full list, so question 7 is still labelled 7 on a filtered page. An
      // item that is no card, or whose id is not in answerArr_, is skipped but leaves its grid
      // cell empty.
      const long long index = card ? globalIndexOf(card->sub_id()) : -1;
      if (index < 0) continue;
      // Cells fill row by row. With 5 columns, item 7 lands in column 2 of row 1, counting from 0.
      const plat::Rect frame{{static_cast<double>(t % columns) * kColumnWidth + 15,
                              y + 22 + static_cast<double>(t / columns) * kRowHeight},
                             {kButtonSize, kButtonSize}};
      createButton(frame, index, card, *pageView, page);
    }
    // Moves y past the button rows to where the next title goes: 7 items in 5 columns take 7 / 5 +
    // 1 = 2 rows. A part without items adds just its title.
    if (count > 0) y += static_cast<double>(count / columns + 1) * kRowHeight + 37;
    const auto all = scrollView();
    pageView->setContentSize({all ? all->frame().size.width : width, y});
  }
  // The loop sets no content size when there are no parts, so a page that has become empty would
  // keep its old scroll height.
  if (partsOfPage(page).empty()) pageView->setContentSize({width, 0});
}

// Items that are not cards still count, which keeps the result in step with cardAtIndex. If an id
// occurs twice, the first position is returned; an unknown id gives -1.
long long ExamQuestionCardCtrl::globalIndexOf(const std::string& subId) const {
  long long index = 0;
  for (const auto& part : answerArr_)
    for (const auto& item : part->QuestionIds().arrayItems()) {
      if (const auto card = item.as<CQuestionCard>(); card && card->sub_id() == subId) return index;
      ++index;
    }
  return -1;
}

// The reverse of globalIndexOf. With parts of 3 and 4 items, index 5 passes the first part and
// becomes index 2 of the second. Returns null for an index out of range or an item that is not a
// card.
std::shared_ptr<CQuestionCard> ExamQuestionCardCtrl::cardAtIndex(long long index) const {
  if (index < 0) return nullptr;
  for (const auto& part : answerArr_) {
    const auto& items = part->QuestionIds().arrayItems();
    const auto count = static_cast<long long>(items.size());
    if (index < count) return items[static_cast<std::size_t>(index)].as<CQuestionCard>();
    index -= count;
  }
  return nullptr;
}

// In mode 2 any nonzero status becomes kAnsweredType, so the button shows just that an answer
// exists. In other modes the status picks the look itself, with 3 drawn like 1.
long long ExamQuestionCardCtrl::answerTypeOf(const CQuestionCard& card) const {
  if (questionMode_ == 2) return card.status() != 0 ? kAnsweredType : 0;
  return card.status() == 3 ? 1 : card.status();
}

void ExamQuestionCardCtrl::createButton(plat::Rect frame, long long index,
                                        const std::shared_ptr<CQuestionCard>& card,
                                        plat::ScrollView& pageView, int cardType) {
  auto button = std::make_shared<plat::Button>(frame);
  // Setting the tag and adding the button to the page must both precede setAnswerAtIndex below,
  // which finds the button through them.
  button->setTag(tagBase(cardType) + index);
  button->setTitle(std::to_string(index + 1));
  button->setTitleColor(plat::Color::blackColor());
  button->titleLabel()->setFont(plat::Font::systemFont(18));
  button->setBackgroundImage(imageFrombundle("tika_undo"));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(plat::Color::clearColor());
  button->addTarget(self<ExamQuestionCardCtrl>(), &ExamQuestionCardCtrl::questionCardBtnPress,
                    plat::kTouchUpInside);
  pageView.addSubview(button);

  auto mark = std::make_shared<plat::ImageView>(imageFrombundle("exam_answerMark_tika"));
  const plat::Size markSize = mark->frame().size;
  // Centres the mark one point inside the button's lower right corner. It is a sibling of the
  // button, placed in page coordinates and added later so that it lies on top.
  mark->setFrame({{frame.origin.x + frame.size.width - 1 - markSize.width / 2,
                   frame.origin.y + frame.size.height - 1 - markSize.height / 2},
                  markSize});
  mark->setBackgroundColor(plat::Color::clearColor());
  mark->setHidden(!card->hasMarked());
  pageView.addSubview(mark);

  setAnswerAtIndex(index, answerTypeOf(*card), cardType);
}

// Here cardType is the page number, 0 to 3. If that page has no button for the question, as on a
// filtered page, nothing happens.
void ExamQuestionCardCtrl::setAnswerAtIndex(long long index, long long answerType, int cardType) {
  if (cardType < 0 || cardType > 3) return;
  const auto pageView = this->pageView(cardType);
  const auto button = pageView ? pageView->viewWithTagAs<plat::Button>(tagBase(cardType) + index) : nullptr;
  if (!button) return;
  const Look look = lookOf(answerType);
  const bool current = index == currentAnswerIndex_;
  button->setBackgroundImage(imageFrombundle(current ? look.currentNormal : look.normal));
  button->setBackgroundImage(imageFrombundle(current ? look.currentHighlighted : look.highlighted),
                             plat::kStateHighlighted);
  button->setTitleColor(answerType == kAnsweredType || answerType == 1 || answerType == 2
                            ? plat::Color::whiteColor()
                            : plat::Color::rgb255(0x81, 0x81, 0x81));
  button->setBackgroundColor(plat::Color::clearColor());
}

// Remembers the button for the index, looked up with page 0's tag base, and repaints the one
// remembered before on the page now shown. An unknown index clears the memory.
void ExamQuestionCardCtrl::setSelectAnswerAtIndex(long long index) {
  const auto all = scrollView();
  const auto button = all ? all->viewWithTagAs<plat::Button>(tagBase(0) + index) : nullptr;
  const auto previous = currentSelectBtn();
  if (button == previous) return;
  if (previous) {
    const long long previousIndex = previous->tag() - tagBase(0);
    if (const auto card = cardAtIndex(previousIndex)) {
      const long long type = questionMode_ == 2 || questionMode_ == 3
                                 ? (card->status() != 0 ? kAnsweredType : 0)
                                 : (card->status() == 3 ? 1 : card->status());
      setAnswerAtIndex(previousIndex, type, static_cast<int>(currentSegTag_ - 1));
    }
  }
  currentSelectBtn_ = button;
}

// Mode 3 can submit at any time; other modes need at least one question with a nonzero status.
void ExamQuestionCardCtrl::updateCommitButton() {
  const auto commit = commitButton();
  if (!commit) return;
  commit->setTitle(localStringByKey("ls_exam_submit"));
  if (questionMode_ == 3) {
    commit->setEnabled(true);
    return;
  }
  bool anyAnswered = false;
  for (const auto& part : answerArr_)
    for (const auto& item : part->QuestionIds().arrayItems())
      if (const auto card = item.as<CQuestionCard>(); card && card->status() != 0) anyAnswered = true;
  commit->setEnabled(anyAnswered);
}

void ExamQuestionCardCtrl::jwSegmentSelectBtn(long long bankId) {
  // Choosing the tab already shown neither logs an event nor scrolls.
  if (bankId == currentSegTag_ + 200) return;
  currentSegTag_ = bankId - 200;
  KQPWendel::instance()->triggerEvent(
      plat::Value(), kAnalyticsEvent,
      plat::Value::dictionary({{"operate_name", plat::Value("ele_exam_carditem")},
                               {"operate_param", plat::Value(analyticsLabel(currentSegTag_))}}));
  // Bank 203 gives tag 3, so at a width of 320 the pages scroll to 640.
  if (const auto outer = outScrollView())
    outer->setContentOffset({static_cast<double>(currentSegTag_ - 1) * outer->frame().size.width, 0}, true);
}

void ExamQuestionCardCtrl::scrollViewDidEndDecelerating(plat::ScrollView& scrollView) {
  const auto outer = outScrollView();
  if (!outer || &scrollView != outer.get()) return;
  const double width = outer->frame().size.width;
  if (width <= 0) return;
  // Rounds to the nearest page: at width 320, offset 0 gives 0, offset 320 gives 1 and offset 170
  // also gives 1.
  const auto page = static_cast<long long>(std::floor((outer->contentOffset().x - width / 2) / width)) + 1;
  if (page != 4 && segmentView_) segmentView_->setBtnSelect(kFirstBankId + page);
}

// True when a delegate exists and its answers() mask has this call's bit. Callers rely on it
// before using delegate() without a null check.
bool ExamQuestionCardCtrl::delegateAnswers(ExamQuestionCardDelegate::Call call) const {
  const auto owner = delegate();
  return owner && (owner->answers() & call) != 0;
}

void ExamQuestionCardCtrl::defaultMsgCenter(long long tag) {
  if (tag == 1) dismissViewController(true);
}

void ExamQuestionCardCtrl::questionCardBtnPress(plat::Control& sender) {
  // Holds the screen alive to the end of the method, since dismissing may drop the last other
  // reference while members are still used.
  const auto keep = self<ExamQuestionCardCtrl>();
  dismissViewController(true);
  // The tag is decoded with the visible page's base, giving the same index whichever page was
  // tapped. A segment tag outside 1 to 4 falls back to the first question.
  const long long index = currentSegTag_ >= 1 && currentSegTag_ <= 4
                              ? sender.tag() - tagBase(static_cast<int>(currentSegTag_ - 1))
                              : 0;
  setSelectAnswerAtIndex(index);
  if (delegateAnswers(ExamQuestionCardDelegate::kQuestionCardSelectedExam))
    delegate()->questionCardSelected_Exam(index);
}

void ExamQuestionCardCtrl::commitBtnPress() {
  // Needed for the same reason as in questionCardBtnPress: the delegate is read after the
  // dismissal.
  const auto keep = self<ExamQuestionCardCtrl>();
  dismissViewController(true);
  if (delegateAnswers(ExamQuestionCardDelegate::kQuestionCardCommitExamAnswer))
    delegate()->questionCardCommitExamAnswer();
}
