/*
 * Fills in what QuestionColumnView leaves open for a quiz page: which cell a block becomes, which
 * line goes under it, what a stem shows and when the column may be laid out. Starting the loads
 * arms a timer in waitForLoads. Each cell then reports to updateQuestionControllerViewFrame, and
 * the column is laid out when the last report comes or the timer runs out. Taps and answer button
 * presses go the other way, from the cells through the page to the host. Text boxes also report
 * their position while edited, and the page scrolls to keep them above the keyboard.
 */
#include "elearning/questions/views/JWQuestionScrollView.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

std::shared_ptr<JWQuestionScrollView> JWQuestionScrollView::initWithFrame(
    plat::Rect frame, const std::shared_ptr<JWQuestionScrollViewDelegate>& host) {
  // Two steps are needed because build calls shared_from_this, which works only once a shared_ptr
  // owns the page; in the constructor it would throw.
  auto page = std::make_shared<JWQuestionScrollView>(frame);
  page->build(host);
  return page;
}

JWQuestionScrollView::JWQuestionScrollView(plat::Rect frame) : QuestionColumnView(frame) {
  setUserInteractionEnabled(true);
  setLineColorArray({plat::Color::rgb255(0xD2, 0xD2, 0xD2)});
}

void JWQuestionScrollView::build(const std::shared_ptr<JWQuestionScrollViewDelegate>& host) {
  attachHost(host);

  // The submit button is kept for the hosts' tag-999 order but not shown: the hosts finish an
  // answer with their own buttons.
  auto submit = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {300, 44}});
  submit->setBackgroundImage(JWImgServer::shareInstance()->getImageByName("btn_orange", "png"));
  submit->setBackgroundImage(JWImgServer::shareInstance()->getImageByName("btn_orange_hover.png", "png"),
                             plat::kStateHighlighted);
  submit->setTitle(localStringByKey("ls_just_submit"));
  submit->setTitleColor(plat::Color::whiteColor());
  submit->titleLabel()->setFont(plat::Font::systemFont(20));
  submit->setAutoresizingMask(plat::kFlexibleLeftMargin);
  installCommitButton(std::move(submit));

  addSwipes();
  // The tap handler holds the page weakly, since a strong pointer would let the page keep itself
  // alive through its own recognizer.
  const std::weak_ptr<JWQuestionScrollView> weak =
      std::static_pointer_cast<JWQuestionScrollView>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->singleTouchEvent();
  });
  tap->setNumberOfTouchesRequired(1);
  // Touches still reach the cells below, so closing the keyboard with a tap does not swallow a tap
  // on an option.
  tap->setCancelsTouchesInView(false);
  tap->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(weak.lock()));
  addGestureRecognizer(tap);
}

// Gives null when no cell carries the tag, which callers take as the end of the column. Index 2
// looks for tag 1002.
std::shared_ptr<JWQuestionCellView> JWQuestionScrollView::cellAt(std::size_t index) {
  return std::dynamic_pointer_cast<JWQuestionCellView>(viewWithTag(kFirstCellTag + static_cast<long>(index)));
}

// --- Building ---

std::shared_ptr<QuestionBlockView> JWQuestionScrollView::makeBlock(std::int32_t cellType) {
  auto cell = JWQuestionCellView::create({{0, 0}, {frame().size.width, 1}});
  cell->setDelegate(std::static_pointer_cast<JWQuestionScrollView>(shared_from_this()));
  cell->setCellType(cellType);
  return cell;
}

// Null means no line at all, while the default gives a clear view of height 0, so those spots
// still have a line view that takes no room.
std::shared_ptr<plat::View> JWQuestionScrollView::lineUnder(LineSpot spot) const {
  switch (spot) {
    case LineSpot::kUnderSubQuestionStem:
    case LineSpot::kUnderSubQuestionExplanation:
      return getCurColorLineView();
    case LineSpot::kUnderExplanation:
      return nullptr;
    default:
      return getClearColorLineView();
  }
}

void JWQuestionScrollView::stemAdded(QuestionBlockView& block, const plat::Value& data) {
  auto& stem = static_cast<JWQuestionCellView&>(block);
  stem.setCurAnswer(data["currentAnswer"].stringValue());
  if (stem.questionType() == kShortAnswerType)
    if (const auto h = host(); h && h->editsWrittenAnswers()) stem.setAnswerBtnHiden(false);
  // The font size is read only together with a title; data without "typeTitle" leaves both as the
  // cell has them.
  if (data.contains("typeTitle")) {
    stem.setQuestionTypeTitle(data["typeTitle"].stringValue());
    stem.setQuestionTypeTitleFontSize(data["questionTypeFontSize"].intValue());
  }
}

void JWQuestionScrollView::waitForLoads() {
  // The previous question's timer goes first, so it cannot fire during this one. With nothing
  // loading, no new timer is started.
  loadWait_.cancel();
  if (getWebViewState()) return;
  const std::weak_ptr<JWQuestionScrollView> weak =
      std::static_pointer_cast<JWQuestionScrollView>(shared_from_this());
  loadWait_ = plat::DispatchQueue::main()->schedule(kLoadWaitSeconds, [weak] {
    if (auto page = weak.lock(); page && !page->getWebViewState()) page->layoutColumn();
  });
}

// --- Marks ---

std::vector<std::shared_ptr<JWQuestionCellView>> JWQuestionScrollView::updateCurrentAnswerYetSelectImageView(
    const plat::Value& tags, bool isSelect) {
  std::vector<std::shared_ptr<JWQuestionCellView>> cells;
  // markBlocks does the marking; the cast only narrows the result, so a block of another class
  // would be marked but not returned.
  for (auto& block : markBlocks(tags, isSelect))
    if (auto cell = std::dynamic_pointer_cast<JWQuestionCellView>(block)) cells.push_back(std::move(cell));
  return cells;
}

// Verdicts follow the order of stems, not cell indexes: for stem, option, option, stem and the
// list [false], the first stem gets false and the second true. The walk stops at the first missing
// tag, so cell tags must run without gaps.
void JWQuestionScrollView::updateAllExplainViewTrueOrFlaseImage(const plat::Value& verdicts) {
  std::size_t next = 0;
  for (std::size_t i = 0;; ++i) {
    const auto cell = cellAt(i);
    if (!cell) break;
    if (cell->cellType() != JWQuestionCellView::kQuestionStem) continue;
    cell->setShowTrueAndFlaseImage(next < verdicts.size() ? verdicts[next].boolValue() : true);
    ++next;
  }
}

// --- Layout ---

void JWQuestionScrollView::setWebViewState(std::size_t index, const std::string& value) {
  if (index < webViewState_.size() && !value.empty()) webViewState_[index] = value[0];
}

// With three loading cells, the first two reports return early while the timer runs, and the third
// cancels it and lays out. If the timer has already run out, a late third report lays out at once.
void JWQuestionScrollView::updateQuestionControllerViewFrame(JWQuestionCellView& cell) {
  if (!blockReported(cell)) return;
  // Once the wait is over, every report lays out what has come.
  if (!getWebViewState() && loadWait_.active()) return;
  if (getWebViewState()) loadWait_.cancel();
  layoutColumn();
}

std::shared_ptr<plat::View> JWQuestionScrollView::getClearColorLineView() const {
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 0}, {frame().size.width, 0}});
  line->setBackgroundColor(plat::Color::clearColor());
  return line;
}

// --- The host ---

void JWQuestionScrollView::keyBordChange(double y) {
  if (y <= 0) {
    setContentOffset({0, 0}, false);
    return;
  }
  // The page moves only as far as the box needs to clear the keyboard: a box already in view
  // leaves the question above it where it is, not pushed up under the bar.
  const double boxBottom = y + JWQuestionCellViewDelegate::kEditingBoxBottom;
  // Page and keyboard are compared in window coordinates. With a page 600 high at top 64, a window
  // of 667 and a keyboard of 250, the keyboard starts at 417 and 353 of the page stays visible. A
  // box bottom at 400 scrolls by 400 + 10 - 353 = 57; one at 300 would give -43, which becomes 0.
  double visible = bounds().height();
  if (const auto w = window()) {
    const double top = convertRectTo(bounds(), nullptr).y();
    const double keyboardTop = w->bounds().height() - plat::Keyboard::shared().height();
    visible = std::min(visible, keyboardTop - top);
  }
  constexpr double kAboveKeyboard = 10;
  setContentOffset({0, std::max(0.0, boxBottom + kAboveKeyboard - visible)}, false);
}

void JWQuestionScrollView::cellViewSingleClick(JWQuestionCellView& cell) {
  if (auto h = host()) h->cellViewSingleClick(cell);
}

void JWQuestionScrollView::answerBtnSingleClick(JWQuestionCellView&) {
  if (auto h = host()) h->answerBtnSingleClick(*this);
}

void JWQuestionScrollView::singleTouchEvent() {
  const auto stem = cellAt(0);
  // Only the first cell is looked at, and only for the two types that have an answer box.
  // Resigning ends the editing, on which the box reports height 0.
  if (!stem || (stem->questionType() != 20 && stem->questionType() != 25) || !stem->textview()) return;
  stem->textview()->textView()->resignFirstResponder();
}
