/*
 * Builds a question page's marks and web views according to its kind, loads its HTML texts, sizes
 * the page from their measured heights, and turns touches into clicks for the delegate. The steps
 * depend on their order: create adds the first web view, setCellType arranges it and stores the
 * kind, and loadHtmlContent then fills the web views. Each finished load comes back through
 * webViewDidFinishLoad, and layoutLoaded runs once enough have been counted. The stored kind also
 * selects the images and the height formula, while two click flags decide whether the end of a
 * touch counts as a click.
 */
#include "elearning/video/Quiz/VMQuestionCellView.h"

#include <chrono>
#include <cstdlib>

#include "elearning/questions/pages/QuestionColumnView.h"
#include "elearning/shell/ui/JWImgServer.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

plat::Color grey(int level) {
  return plat::Color::rgb255(level, level, level);
}

const plat::Color kPageColor = grey(0x11);
const plat::Color kPressedColor = grey(0x16);
// The option texts carry the accent colour; a chosen option shows its darker shade.
constexpr const char* kAccentText = "#ff8d14";
constexpr const char* kChosenAccentText = "#f6710f";

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one matches at every position.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

plat::Image bundleImage(const char* name) {
  return JWImgServer::shareInstance()->getImageByName(name, "png");
}

}  // namespace

// setCellType uses web view 0 without a null test, so it relies on the one added here.
std::shared_ptr<VMQuestionCellView> VMQuestionCellView::create(plat::Rect frame) {
  auto cell = std::make_shared<VMQuestionCellView>(frame);
  const plat::Size size = frame.size;
  cell->makeWebView({{10, 10}, {size.width - 10, size.height}}, kFirstWebViewTag, false);
  return cell;
}

VMQuestionCellView::VMQuestionCellView(plat::Rect frame) : QuestionBlockView(frame, kFirstWebViewTag) {
  setBackgroundColor(kPageColor);
  setHidden(true);
}

// Null when the delegate is gone or is not a QuestionColumnView.
std::shared_ptr<QuestionColumnView> VMQuestionCellView::column() const {
  return std::dynamic_pointer_cast<QuestionColumnView>(delegate());
}

// Call this once per page: each call for an option or explanation adds its sub-views again. A
// sub-question stem keeps the frame that create gave its web view.
void VMQuestionCellView::setCellType(std::int32_t type) {
  cellType_ = type;
  const double width = frame().size.width;
  const auto first = webView(0);
  if (type == kQuestionStem) {
    first->setFrame({{15, 20}, {width - 30, first->frame().size.height}});
  } else if (type == kExplanation) {
    // Both heights of 20 are placeholders; layoutLoaded moves the second text below the first once
    // the heights are known.
    first->setFrame({{10, 0}, {width - 20, 20}});
    makeWebView({{15, 23}, {width - 40, 20}}, kSecondWebViewTag, false);
  } else if (type >= kSingleChoiceOption && type <= kTrueFalseOption) {
    const plat::Image normal = normalMarkImage();
    const plat::Rect markFrame{{46, 6}, {normal.width(), normal.height()}};
    // This untagged copy keeps the normal image, while the tagged one above it is what
    // setMarkImageState swaps.
    auto fixed = std::make_shared<plat::ImageView>(normal);
    fixed->setFrame(markFrame);
    addSubview(fixed);
    auto choice = std::make_shared<plat::ImageView>(normal);
    choice->setFrame(markFrame);
    choice->setTag(kChoiceMarkTag);
    addSubview(choice);

    auto letter = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {20, 20}});
    letter->setCenter({choice->center().x, choice->center().y + 1});
    letter->setTextColor(plat::Color::rgb255(0xFF, 0x8D, 0x14));
    letter->setFont(plat::Font::systemFont(18));
    letter->setTextAlignment(plat::TextAlignment::Center);
    letter->setBackgroundColor(plat::Color::clearColor());
    letter->setTag(kOptionLetterTag);
    addSubview(letter);

    const plat::Image right = rightAnswerMarkImage();
    auto rightMark = std::make_shared<plat::ImageView>(right);
    rightMark->setFrame({{0, 0}, {right.width(), right.height()}});
    // Beside the option's mark, in the margin before it: over the mark's corner it covers the
    // option's letter.
    rightMark->setCenter(
        {markFrame.origin.x - 4 - right.width() / 2, markFrame.origin.y + markFrame.size.height / 2});
    rightMark->setTag(kRightAnswerMarkTag);
    rightMark->setHidden(true);
    addSubview(rightMark);

    // With a mark 30 wide its centre is at 46 + 15 = 61, so the letter spans 51 to 71 and the text
    // starts at 99; a page 320 wide leaves it 221.
    const double left = letter->frame().origin.x + letter->frame().size.width + 28;
    first->setFrame({{left, 8}, {width - left, first->frame().size.height}});
  }
  if (isOptionPage()) addTapTargets();
}

// chosenMarkImage groups the kinds in the same way, so a new option kind needs a case in both.
// Stems and the explanation get an empty image.
plat::Image VMQuestionCellView::normalMarkImage() const {
  switch (cellType_) {
    case kMultipleChoiceOption:
    case kIndefiniteChoiceOption:
      return bundleImage("video_answer_duox");
    case kSingleChoiceOption:
    case kBlankFillingOption:
    case kShortAnswerOption:
    case kTrueFalseOption:
      return bundleImage("video_answer_dx");
    default:
      return {};
  }
}

plat::Image VMQuestionCellView::chosenMarkImage() const {
  switch (cellType_) {
    case kMultipleChoiceOption:
    case kIndefiniteChoiceOption:
      return bundleImage("video_answer_duox_hover");
    case kSingleChoiceOption:
    case kBlankFillingOption:
    case kShortAnswerOption:
    case kTrueFalseOption:
      return bundleImage("video_answer_dx_hover");
    default:
      return {};
  }
}

// Blank filling and short answer options get an empty image, though setCellType still adds the
// hidden view for it.
plat::Image VMQuestionCellView::rightAnswerMarkImage() const {
  switch (cellType_) {
    case kSingleChoiceOption:
    case kMultipleChoiceOption:
    case kIndefiniteChoiceOption:
    case kTrueFalseOption:
      return bundleImage("video_answer_correct");
    default:
      return {};
  }
}

// --- Marks ---

void VMQuestionCellView::setMarkImageState(bool selected) {
  // Pages without marks have no view under these tags, hence the null tests.
  if (auto mark = viewWithTagAs<plat::ImageView>(kChoiceMarkTag))
    mark->setImage(selected ? chosenMarkImage() : normalMarkImage());
  if (auto letter = viewWithTagAs<plat::Label>(kOptionLetterTag))
    letter->setTextColor(selected ? grey(0x00) : grey(0xC3));
  if (loadStringArray_.empty()) return;
  const std::string& text = loadStringArray_.front();
  const char* from = selected ? kAccentText : kChosenAccentText;
  const char* to = selected ? kChosenAccentText : kAccentText;
  if (text.find(from) == std::string::npos) return;
  // Only the document changes: the stored text keeps the colours the model gave it.
  curWebFinishCount_ = 0;
  if (const auto first = webView(0)) first->loadHTMLString(replacedAll(text, from, to), "");
}

// --- Loading and layout ---

void VMQuestionCellView::loadHtmlContent() {
  // All or nothing: if one text has no web view, none is loaded, because the finished count could
  // not reach the number of texts.
  for (std::size_t i = 0; i < loadStringArray_.size(); ++i)
    if (!webView(i)) return;
  loadTexts([](const std::string& text) { return text; });
}

void VMQuestionCellView::webViewDidFinishLoad(plat::WebView& webView) {
  // With two texts the first finish counts 1 and returns; the second counts 2 and lays the page
  // out.
  if (measureLoaded(webView) < static_cast<std::int64_t>(loadStringArray_.size()) || !delegate()) return;
  layoutLoaded(&webView);
}

// For a first text 100 high, a stem page becomes 120 and an option 116. An explanation whose
// second text is 60 high puts it at y 120 and becomes 100 + 20 + 60 + 10 = 190. A null argument
// skips the page scripts but still sizes and reports.
void VMQuestionCellView::layoutLoaded(plat::WebView* finished) {
  const auto d = delegate();
  if (!d) return;
  const auto first = webView(0);
  const double h = first->frame().size.height;
  double height = 0;
  switch (cellType_) {
    case kSubQuestionStem:
    case kQuestionStem:
      height = h + 20;
      break;
    case kExplanation: {
      const auto second = webView(1);
      plat::Rect below = second->frame();
      below.origin.y = first->frame().origin.y + h + 20;
      second->setFrame(below);
      height = h + 20 + below.size.height + 10;
      break;
    }
    default:
      height = h + 16;
  }
  plat::Rect cell = frame();
  cell.size.height = height;
  setFrame(cell);
  if (finished) runPageScripts(*finished);
  // Comes after setFrame so that the delegate reads the new height.
  d->updateQuestionControllerViewFrame(*this);
}

// --- Taps ---

void VMQuestionCellView::scriptTouched(ScriptTouch phase, bool documentHasImage) {
  switch (phase) {
    case ScriptTouch::kBegan:
      touchesBegan();
      break;
    case ScriptTouch::kMoved:
      touchesMoved();
      break;
    case ScriptTouch::kCancelled:
      break;
    case ScriptTouch::kEnded: {
      // A weak reference, so a pending touch end neither keeps the page alive nor runs on a
      // destroyed one.
      const auto weak = weakAs<VMQuestionCellView>();
      const auto end = [weak] {
        if (auto self = weak.lock()) self->touchesEnded();
      };
      // With a picture the end waits 0.5 * 1000 = 500 ms; otherwise it is still queued on the main
      // queue instead of running inside this call.
      if (documentHasImage)
        touchEndTimer_ = plat::DispatchQueue::main()->schedule(
            std::chrono::milliseconds(static_cast<int>(kImageTouchEndDelay * 1000)), end);
      else
        plat::DispatchQueue::main()->async(end);
      break;
    }
  }
}

void VMQuestionCellView::touchesBegan() {
  down();
}

// Clearing the flag makes the up() that follows a drag send no click.
void VMQuestionCellView::touchesMoved() {
  setBackgroundColor(plat::Color::clearColor());
  isYetClick_ = false;
}

void VMQuestionCellView::touchesEnded() {
  up();
}

void VMQuestionCellView::down() {
  QuestionBlockView::down();
  if (isMayClick_) setBackgroundColor(kPressedColor);
}

void VMQuestionCellView::up() {
  setBackgroundColor(kPageColor);
  if (isYetClick_ && isMayClick_) {
    // Cleared before the delegate is called, so another up() during that call does not report the
    // same click twice.
    isYetClick_ = false;
    if (auto d = delegate()) d->cellViewSingleClick(*this);
  }
}
