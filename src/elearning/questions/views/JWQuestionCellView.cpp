/*
 * Builds, fills and lays out one block of a question page. create makes the first web view and the
 * hidden answer button, setCellType adds the sub-views of the type, and loadHtmlContent then fills
 * the web views. When the last of them has loaded, layoutLoaded derives the cell's height and
 * tells the delegate. Touches from the page's scripts run through the touches methods to up, which
 * reports a tap. The type has to be set before loading, because the web views, images and height
 * all depend on it.
 */
#include "elearning/questions/views/JWQuestionCellView.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "elearning/questions/pages/QuestionColumnView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kAnswerButtonHeight = 18;
constexpr double kStemTextTop = 10;
constexpr double kFillingBoxHeight = 35;
constexpr double kShortAnswerBoxHeight = 100;
constexpr double kBoxGap = 30;

plat::Color grey(int level) {
  return plat::Color::rgb255(level, level, level);
}

// Puts the text in by position instead of through a format call, so a percent sign in a question,
// as in "50%", stays plain text.
std::string wrapped(const std::string& text) {
  const std::string_view page = JWQuestionCellView::kHtmlTemplate;
  const auto at = page.find("%@");
  if (at == std::string_view::npos) return std::string(page);
  std::string out;
  out.reserve(page.size() + text.size());
  out.append(page.substr(0, at)).append(text).append(page.substr(at + 2));
  return out;
}

// Question types that get an answer box: layoutLoaded gives 20 the 35-point filling box and 25 the
// 100-point short-answer box.
bool isAnswerBoxType(std::int32_t questionType) {
  return questionType == 20 || questionType == 25;
}

}  // namespace

plat::Color JWQuestionCellView::letterColor(bool selected) {
  return selected ? plat::Color::whiteColor() : plat::Color::rgb255(0x15, 0x8C, 0xDB);
}

std::shared_ptr<JWQuestionCellView> JWQuestionCellView::create(plat::Rect frame) {
  auto cell = std::make_shared<JWQuestionCellView>(frame);
  // Building waits until make_shared has returned, because the weak reference taken in build needs
  // a shared owner, which does not exist inside the constructor.
  cell->build();
  return cell;
}

JWQuestionCellView::JWQuestionCellView(plat::Rect frame) : QuestionBlockView(frame, kFirstWebViewTag) {
  setAutoresizingMask(plat::kFlexibleWidth);
  setAutoresizesSubviews(true);
  setBackgroundColor(plat::Color::clearColor());
  setHidden(true);
}

// Null when there is no delegate or the delegate is not a QuestionColumnView.
std::shared_ptr<QuestionColumnView> JWQuestionCellView::column() const {
  return std::dynamic_pointer_cast<QuestionColumnView>(delegate());
}

void JWQuestionCellView::build() {
  const plat::Size size = frame().size;
  auto web = makeWebView({{10, 10}, {size.width - 20, size.height}}, kFirstWebViewTag, true);
  web->setAutoresizingMask(plat::kFlexibleWidth);
  // The cell grows to the height of its text, so the web view must not scroll on its own inside
  // the page.
  web->scrollView()->setScrollEnabled(false);

  answerBtn_ = std::make_shared<plat::Button>(plat::Rect{{0, size.height - 33}, {90, kAnswerButtonHeight}});
  answerBtn_->setTitle(localStringByKey("ls_add_answer"));
  answerBtn_->setTitleColor(plat::Color::rgb255(21, 140, 219));
  answerBtn_->setTitleColor(plat::Color::rgb255(226, 62, 43, 0.3), plat::kStateHighlighted);
  answerBtn_->setBackgroundColor(plat::Color::clearColor());
  answerBtn_->titleLabel()->setFont(plat::Font::systemFont(17));
  // The cell owns the button and the button owns this callback; a strong reference here would keep
  // the cell alive for good.
  const auto weak = weakAs<JWQuestionCellView>();
  answerBtn_->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->editAnswer();
      },
      plat::kTouchUpInside);
  answerBtn_->setHidden(true);
  addSubview(answerBtn_);
}

bool JWQuestionCellView::hasMarks() const {
  // The self-assessment answers of a filling or short-answer question are chosen as a single
  // choice is: a radio mark shows which one the learner took.
  return cellType_ == kSingleChoiceOption || cellType_ == kMultipleChoiceOption ||
         cellType_ == kIndefiniteChoiceOption || cellType_ == kTrueFalseOption ||
         cellType_ == kBlankFillingOption || cellType_ == kShortAnswerOption;
}

// Sub-views are added without removing earlier ones, so a cell takes its type once. A sub-question
// stem matches no branch and keeps just its first web view.
void JWQuestionCellView::setCellType(std::int32_t type) {
  cellType_ = type;
  const double width = frame().size.width;
  const auto first = webView(0);
  if (hasMarks()) {
    const plat::Image normal = getSingleOrManyNormalImage();
    auto mark = std::make_shared<plat::ImageView>(normal);
    mark->setFrame({{10, 7}, {normal.width(), normal.height()}});
    mark->setTag(kMarkImageTag);
    addSubview(mark);

    // For blank-filling and short-answer options this image is empty, but the view is still added,
    // so its tag can be looked up for every option type.
    const plat::Image chose = getAnsweredSelectImage();
    auto answered = std::make_shared<plat::ImageView>(chose);
    answered->setFrame({{0, 0}, {chose.width(), chose.height()}});
    answered->setCenter({mark->center().x + 13, mark->center().y + 10});
    answered->setTag(kAnsweredMarkerTag);
    answered->setHidden(true);
    addSubview(answered);

    // The letter is added after the mark and shares its centre, so it is drawn on top of it.
    auto letter = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {24, 24}});
    letter->setCenter(mark->center());
    letter->setTextAlignment(plat::TextAlignment::Center);
    letter->setTextColor(letterColor(false));
    letter->setFont(plat::Font::systemFont(18));
    letter->setBackgroundColor(plat::Color::clearColor());
    letter->setTag(kChoiceLetterTag);
    addSubview(letter);

    plat::Rect web = first->frame();
    const double left = mark->frame().origin.x + mark->frame().size.width + 15;
    // The width shrinks by as much as the left edge moves, which keeps the right edge in place.
    // With a mark 24 wide, left is 10 + 24 + 15 = 49 and the width loses 39. This must come before
    // the origin is overwritten.
    web.size.width -= left - web.origin.x;
    web.origin = {left, 10};
    first->setFrame(web);
  } else if (type == kExplanation) {
    setBackgroundColor(grey(0xF5));
    auto line = std::make_shared<plat::View>(plat::Rect{{0, 1}, {width, 1}});
    line->setBackgroundColor(grey(0xD2));
    addSubview(line);
    auto spacer = std::make_shared<plat::View>(plat::Rect{{0, 10}, {width, 1}});
    spacer->setBackgroundColor(plat::Color::clearColor());
    spacer->setTag(kSpacerTag);
    addSubview(spacer);
    // Both heights and the second view's top are provisional; layoutLoaded stacks the two views
    // once their texts are measured.
    first->setFrame({{10, 0}, {width - 20, 20}});
    makeWebView({{10, 30}, {width - 20, 20}}, kSecondWebViewTag, true);
  } else if (type == kQuestionStem) {
    setBackgroundColor(plat::Color::clearColor());
    first->setFrame({{10, 10}, {width - 20, frame().size.height}});
    // The "right" image only supplies the size of the frame: setShowTrueAndFlaseImage later swaps
    // the image, not the frame, so "error" is shown in the same space.
    const plat::Image right = getTrueOrFalseImage(true);
    auto verdict = std::make_shared<plat::ImageView>(right);
    verdict->setFrame(
        {{80, first->frame().origin.y + first->frame().size.height / 2}, {right.width(), right.height()}});
    verdict->setTag(kVerdictImageTag);
    // Its place stays laid out for the verdict, but nothing shows there until one is given.
    verdict->setImage(plat::Image());
    verdict->setHidden(true);
    addSubview(verdict);
  }
  if (isOptionPage()) addHightEnvent();
}

// --- Marks ---

void JWQuestionCellView::setMarkImageState(bool selected) {
  if (auto mark = viewWithTagAs<plat::ImageView>(kMarkImageTag))
    mark->setImage(selected ? getSingleOrManySelectImage() : getSingleOrManyNormalImage());
  if (auto letter = viewWithTagAs<plat::Label>(kChoiceLetterTag)) letter->setTextColor(letterColor(selected));
}

void JWQuestionCellView::setShowTrueAndFlaseImage(bool right) {
  if (cellType_ != kQuestionStem) return;
  if (auto verdict = viewWithTagAs<plat::ImageView>(kVerdictImageTag)) {
    verdict->setImage(getTrueOrFalseImage(right));
    // An image that could not be found leaves the view hidden.
    verdict->setHidden(verdict->image().isEmpty());
  }
}

void JWQuestionCellView::setAnswerBtnHiden(bool hidden) {
  answerBtn_->setHidden(hidden);
}

plat::Image JWQuestionCellView::getTrueOrFalseImage(bool right) const {
  return JWImgServer::shareInstance()->getImageByName(right ? "right" : "error", "png");
}

// This switch, the one in getSingleOrManyNormalImage and hasMarks must list the same types. A type
// with marks but no case here would get an empty image when selected.
plat::Image JWQuestionCellView::getSingleOrManySelectImage() const {
  switch (cellType_) {
    case kSingleChoiceOption:
    case kBlankFillingOption:
    case kShortAnswerOption:
    case kTrueFalseOption:
      return JWImgServer::shareInstance()->getImageByName("dx_press", "png");
    case kMultipleChoiceOption:
    case kIndefiniteChoiceOption:
      return JWImgServer::shareInstance()->getImageByName("dux_press", "png");
    default:
      return {};
  }
}

plat::Image JWQuestionCellView::getSingleOrManyNormalImage() const {
  switch (cellType_) {
    case kSingleChoiceOption:
    case kBlankFillingOption:
    case kShortAnswerOption:
    case kTrueFalseOption:
      return JWImgServer::shareInstance()->getImageByName("dx", "png");
    case kMultipleChoiceOption:
    case kIndefiniteChoiceOption:
      return JWImgServer::shareInstance()->getImageByName("dux", "png");
    default:
      return {};
  }
}

plat::Image JWQuestionCellView::getAnsweredSelectImage() const {
  if (cellType_ == kQuestionStem || cellType_ == kBlankFillingOption || cellType_ == kShortAnswerOption)
    return {};
  return JWImgServer::shareInstance()->getImageByName("chose", "png");
}

// --- Loading and layout ---

void JWQuestionCellView::loadHtmlContent() {
  // Web view tags follow the spacer's tag, so the sum is the tag of the last web view needed: one
  // text looks for 5808, two for 5809, which only explanations have. Too many texts for the cell's
  // web views load nothing.
  if (!viewWithTag(kSpacerTag + static_cast<long>(loadStringArray_.size()))) return;
  // Until this is set, neither a layout nor a change of the answer box is reported to the
  // delegate.
  isNeedDelegateUpdate_ = true;
  loadTexts(wrapped);
}

void JWQuestionCellView::webViewDidFinishLoad(plat::WebView& webView) {
  // The measuring comes first in the condition, so a finished view is measured even without a
  // delegate. An explanation with two texts is laid out when the second one has loaded.
  if (measureLoaded(webView) != static_cast<std::int64_t>(loadStringArray_.size()) || !delegate()) return;
  layoutLoaded(&webView);
}

// Works from the web views' current frames, so their heights have to be measured before. A null
// `finished` lays the cell out without running page scripts.
void JWQuestionCellView::layoutLoaded(plat::WebView* finished) {
  if (!delegate()) return;
  const auto first = webView(0);
  plat::Rect web = first->frame();
  double h = 0;
  switch (cellType_) {
    case kSubQuestionStem:
      bgColor_ = bgHighLightColor_ = plat::Color::clearColor();
      // The top margin is repeated below the text: a view at 10 with 40 points of text gives 60.
      h = 2 * web.origin.y + web.size.height;
      break;
    case kQuestionStem: {
      bgColor_ = bgHighLightColor_ = plat::Color::clearColor();
      // The type-title slot is empty: the text starts 10 points down.
      web.origin.y = kStemTextTop;
      first->setFrame(web);
      // With 40 points of text h is 50, and the cell ends at 70. A visible answer button goes to
      // 100, ends at 118 and makes the cell 138 high.
      h = 10 + web.size.height;
      if (!answerBtn_->isHidden()) {
        plat::Rect button = answerBtn_->frame();
        button.origin.y = h + 50;
        answerBtn_->setFrame(button);
        answerBtn_->setTitle(localStringByKey("ls_add_answer"));
        h = button.origin.y + button.size.height;
      }
      h += 20;
      break;
    }
    case kExplanation: {
      web.origin = {2, 10};
      first->setFrame(web);
      // With texts 40 and 30 high the spacer goes to 55 and the second text to 60, where it ends
      // at 90; the cell becomes 55 + 10 + 30 + 10 = 105 high.
      const double spacerTop = 10 + web.size.height + 5;
      if (auto spacer = viewWithTag(kSpacerTag)) {
        plat::Rect s = spacer->frame();
        s.origin.y = spacerTop;
        spacer->setFrame(s);
      }
      const auto second = webView(1);
      plat::Rect below = second->frame();
      below.origin.y = spacerTop + 5;
      second->setFrame(below);
      h = spacerTop + 10 + below.size.height + 10;
      bgColor_ = bgHighLightColor_ = grey(0xF5);
      break;
    }
    default: {
      bgColor_ = plat::Color::clearColor();
      bgHighLightColor_ = grey(0xD2);
      const auto mark = viewWithTag(kMarkImageTag);
      // Keeps a short option tall enough for its mark: a mark 24 high at 7 needs 38, more than the
      // 35 of a 15-point text at 10. A cell without a mark counts 0 here and follows its text.
      const double markHeight = mark ? 2 * mark->frame().origin.y + mark->frame().size.height : 0;
      h = std::max(2 * web.origin.y + web.size.height, markHeight);
    }
  }
  restoreBackground();

  // One box per question: the self-assessment answers under it are choices, not more boxes.
  if (isAnswerBoxType(questionType_) && !isOptionPage()) {
    // The box is made and given curAnswer_ on the first layout only, so laying out again does not
    // overwrite what the learner has typed since.
    if (!textview_) {
      const double boxHeight = questionType_ == 20 ? kFillingBoxHeight : kShortAnswerBoxHeight;
      textview_ = ZUQQuizSubjectTextViiew::create({{10, h}, {frame().size.width - 20, boxHeight}});
      textview_->setDelegate(std::static_pointer_cast<JWQuestionCellView>(shared_from_this()));
      textview_->setQuestionType(questionType_);
      addSubview(textview_);
      // The box's first size is part of this layout, which reports once below.
      sizingBox_ = true;
      textview_->setTextViewText(curAnswer_);
      sizingBox_ = false;
    }
    // The box's current height is used rather than its first one, because it may have grown with
    // its text.
    h += textview_->frame().size.height + kBoxGap;
  }
  // The new frame is set before the scripts run and the delegate is called, so the page reads the
  // final height when it places its cells.
  plat::Rect cell = frame();
  cell.size.height = h;
  setFrame(cell);

  if (finished) runPageScripts(*finished);
  if (isNeedDelegateUpdate_)
    if (auto d = delegate()) d->updateQuestionControllerViewFrame(*this);
}

// --- Taps ---

void JWQuestionCellView::scriptTouched(ScriptTouch phase, bool) {
  switch (phase) {
    case ScriptTouch::kBegan:
      touchesBegan(lastPoint_);
      break;
    case ScriptTouch::kMoved:
      touchesMoved(lastPoint_);
      break;
    case ScriptTouch::kCancelled:
      touchesCancelled(lastPoint_);
      break;
    case ScriptTouch::kEnded: {
      // The end of a touch is handled once the page's own touch handling is over.
      const auto weak = weakAs<JWQuestionCellView>();
      // The reference is weak because the cell may be gone when the task runs; the point is read
      // then, not when the touch ended.
      plat::DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock()) self->touchesEnded(self->lastPoint());
      });
      break;
    }
  }
}

void JWQuestionCellView::touchesBegan(plat::Point) {
  down();
  isTouchMove_ = false;
}

// A moved finger is a scroll, not a tap. Clearing isYetClick_ here and skipping up in touchesEnded
// both keep it from being reported as a click.
void JWQuestionCellView::touchesMoved(plat::Point) {
  restoreBackground();
  isYetClick_ = false;
  isTouchMove_ = true;
}

void JWQuestionCellView::touchesEnded(plat::Point) {
  restoreBackground();
  if (!isTouchMove_) up();
  // Reset for the next touch, after the check above has used it.
  isTouchMove_ = false;
}

void JWQuestionCellView::touchesCancelled(plat::Point) {
  restoreBackground();
  isTouchMove_ = false;
}

void JWQuestionCellView::up() {
  restoreBackground();
  // The mark returns to its normal look before the tap is reported; showing the option as selected
  // is left to the code that handles the click.
  if (isMayClick_) setMarkImageState(false);
  if (isYetClick_ && isMayClick_) {
    // Cleared before the delegate is called, so one tap is reported once even if up runs again
    // during that call.
    isYetClick_ = false;
    if (auto d = delegate()) d->cellViewSingleClick(*this);
  }
}

void JWQuestionCellView::editAnswer() {
  if (auto d = delegate()) d->answerBtnSingleClick(*this);
}

// --- The answer box ---

void JWQuestionCellView::heightChange(double height) {
  // Zero is a signal, not a size: the cell keeps its height and the page is asked to scroll back
  // to the top.
  if (height == 0) {
    if (isNeedDelegateUpdate_)
      if (auto d = delegate()) d->keyBordChange(0);
    return;
  }
  // sizingBox_ is set while layoutLoaded fills a new box. A change arriving then is ignored, since
  // the cell's own height is not settled yet.
  if (!textview_ || sizingBox_) return;
  const double boxTop = textview_->frame().origin.y;
  plat::Rect cell = frame();
  // A box at 70 that grows to 60 makes the cell 70 + 60 + 30 = 160 high.
  cell.size.height = boxTop + height + kBoxGap;
  setFrame(cell);
  if (!isNeedDelegateUpdate_) return;
  if (auto d = delegate()) {
    d->updateQuestionControllerViewFrame(*this);
    // The cell's origin is read after the delegate's update, which may have moved the cell. For a
    // cell at 200 with a box from 70 to 130 the result is 200 + 130 - 140 = 190, which puts the
    // box's bottom edge 140 points below the top of the visible part.
    d->keyBordChange(frame().origin.y + boxTop + height - JWQuestionCellViewDelegate::kEditingBoxBottom);
  }
}
