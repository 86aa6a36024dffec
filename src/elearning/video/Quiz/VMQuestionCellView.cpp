#include "elearning/video/Quiz/VMQuestionCellView.h"

#include <chrono>
#include <cstdlib>

#include "elearning/shell/ui/JWImgServer.h"
#include "elearning/video/Quiz/VMQuestionScrollView.h"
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

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

double number(const std::vector<std::string>& parts, std::size_t index) {
  return index < parts.size() ? std::strtod(parts[index].c_str(), nullptr) : 0;
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

plat::Image bundleImage(const char* name) {
  return JWImgServer::shareInstance()->getImageByName(name, "png");
}

}  // namespace

std::shared_ptr<VMQuestionCellView> VMQuestionCellView::create(plat::Rect frame) {
  auto cell = std::make_shared<VMQuestionCellView>(frame);
  const plat::Size size = frame.size;
  cell->makeWebView({{10, 10}, {size.width - 10, size.height}}, kFirstWebViewTag);
  return cell;
}

VMQuestionCellView::VMQuestionCellView(plat::Rect frame) : plat::Control(frame) {
  setBackgroundColor(kPageColor);
  setHidden(true);
}

std::weak_ptr<VMQuestionCellView> VMQuestionCellView::weakSelf() {
  return std::static_pointer_cast<VMQuestionCellView>(shared_from_this());
}

std::shared_ptr<plat::WebView> VMQuestionCellView::makeWebView(plat::Rect frame, long tag) {
  auto web = std::make_shared<plat::WebView>(frame);
  web->setTag(tag);
  web->scalesPageToFit = false;
  // Question texts are the bank's HTML: only the page's own scripts run in them.
  web->javaScriptEnabled = false;
  web->setOpaque(false);
  web->setBackgroundColor(plat::Color::clearColor());
  web->scrollView()->setBounces(false);
  web->setDelegate(std::weak_ptr<plat::WebViewDelegate>(weakSelf()));
  addSubview(web);
  return web;
}

std::shared_ptr<plat::WebView> VMQuestionCellView::webView(std::size_t index) const {
  return std::dynamic_pointer_cast<plat::WebView>(
      const_cast<VMQuestionCellView*>(this)->viewWithTag(kFirstWebViewTag + static_cast<long>(index)));
}

bool VMQuestionCellView::isOptionPage() const {
  return cellType_ != kSubQuestionStem && cellType_ != kQuestionStem && cellType_ != kExplanation;
}

void VMQuestionCellView::setCellType(std::int32_t type) {
  cellType_ = type;
  const double width = frame().size.width;
  const auto first = webView(0);
  if (type == kQuestionStem) {
    first->setFrame({{15, 20}, {width - 30, first->frame().size.height}});
  } else if (type == kExplanation) {
    first->setFrame({{10, 0}, {width - 20, 20}});
    makeWebView({{15, 23}, {width - 40, 20}}, kSecondWebViewTag);
  } else if (type >= kSingleChoiceOption && type <= kTrueFalseOption) {
    const plat::Image normal = normalMarkImage();
    const plat::Rect markFrame{{46, 6}, {normal.width(), normal.height()}};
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
    rightMark->setCenter(
        {markFrame.origin.x + markFrame.size.width - 2, markFrame.origin.y + markFrame.size.height - 4});
    rightMark->setTag(kRightAnswerMarkTag);
    rightMark->setHidden(true);
    addSubview(rightMark);

    const double left = letter->frame().origin.x + letter->frame().size.width + 28;
    first->setFrame({{left, 8}, {width - left, first->frame().size.height}});
  }
  if (isOptionPage() && !tapEventsAdded_) {
    tapEventsAdded_ = true;
    const auto weak = weakSelf();
    addTarget(
        [weak](plat::Control&) {
          if (auto self = weak.lock()) self->down();
        },
        plat::kTouchDown);
    addTarget(
        [weak](plat::Control&) {
          if (auto self = weak.lock()) self->touchDragExit();
        },
        plat::kTouchDragExit);
    addTarget(
        [weak](plat::Control&) {
          if (auto self = weak.lock()) self->up();
        },
        plat::kTouchUpInside);
  }
}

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

void VMQuestionCellView::setShowSelectAnswerHidden(bool hidden) {
  if (auto mark = viewWithTag(kRightAnswerMarkTag)) mark->setHidden(hidden);
}

void VMQuestionCellView::setChoiseMarkText(const std::string& letter) {
  if (auto label = viewWithTagAs<plat::Label>(kOptionLetterTag)) label->setText(letter);
}

// --- Loading and layout ---

void VMQuestionCellView::loadHtmlContent() {
  const std::size_t count = loadStringArray_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (!webView(i)) return;
  curWebFinishCount_ = 0;
  if (count == 0) {
    // Nothing to load (an explanation without an answer): the page counts as reported, so the
    // others are not left waiting for it.
    const auto weak = weakSelf();
    plat::DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) self->layoutLoaded(nullptr);
    });
    return;
  }
  for (std::size_t i = 0; i < count; ++i)
    webView(i)->loadHTMLString(loadStringArray_[i], "");
}

void VMQuestionCellView::webViewDidStartLoad(plat::WebView& webView) {
  webView.dataDetectorTypes = 0;
}

void VMQuestionCellView::webViewDidFinishLoad(plat::WebView& webView) {
  plat::Rect frame = webView.frame();
  frame.size.height = std::strtod(
      webView.stringByEvaluatingJavaScriptFromString("document.body.scrollHeight").c_str(), nullptr);
  webView.setFrame(frame);
  ++curWebFinishCount_;
  if (curWebFinishCount_ < static_cast<std::int64_t>(loadStringArray_.size()) || !delegate()) return;
  layoutLoaded(&webView);
}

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
  if (finished) {
    finished->stringByEvaluatingJavaScriptFromString(kImageScript);
    if (isOptionPage()) finished->stringByEvaluatingJavaScriptFromString(kTouchScript);
    finished->stringByEvaluatingJavaScriptFromString(kNoSelectionScript);
  }
  d->updateQuestionControllerViewFrame(*this);
}

// --- The script bridge ---

bool VMQuestionCellView::shouldStartLoadWithRequest(plat::WebView&, const plat::URLRequest& request,
                                                    plat::WebViewNavigationType) {
  const std::string& address = request.url;
  const auto parts = split(address, ":::");
  if (parts.size() >= 3 && parts[0] == "thweb" && parts[1] == "touch") {
    const std::string& what = parts[2];
    if ((what == "start" || what == "move") && parts.size() >= 5) {
      lastPoint_ = {number(parts, 3), number(parts, 4)};
      if (what == "start")
        touchesBegan();
      else
        touchesMoved();
    } else if (what == "end") {
      const auto weak = weakSelf();
      const auto end = [weak] {
        if (auto self = weak.lock()) self->touchesEnded();
      };
      if (parts.size() >= 4 && parts[3] == "YES")
        touchEndTimer_ = plat::DispatchQueue::main()->schedule(
            std::chrono::milliseconds(static_cast<int>(kImageTouchEndDelay * 1000)), end);
      else
        plat::DispatchQueue::main()->async(end);
    }
    return false;
  }
  if (parts.size() >= 2 && parts[0] == "image" && parts[1] == "click") {
    imageTapped(parts);
    return false;
  }
  // Only the page's own text loads: a link, a refresh or a script in a question would take the
  // learner out of the quiz.
  return address.empty() || address == "about:blank";
}

void VMQuestionCellView::imageTapped(const std::vector<std::string>& parts) {
  if (isOptionPage()) {
    setBackgroundColor(plat::Color::clearColor());
    isYetClick_ = false;
  }
  auto page = std::dynamic_pointer_cast<VMQuestionScrollView>(delegate());
  if (!page || page->isAnimation()) return;
  page->setIsAnimation(true);
  imageRect_ = {{number(parts, 3), number(parts, 4)}, {number(parts, 5), number(parts, 6)}};
  if (auto host = page->host()) host->showBagScrollView(parts.size() > 2 ? parts[2] : std::string());
}

// --- Taps ---

void VMQuestionCellView::touchesBegan() {
  down();
}

void VMQuestionCellView::touchesMoved() {
  setBackgroundColor(plat::Color::clearColor());
  isYetClick_ = false;
}

void VMQuestionCellView::touchesEnded() {
  up();
}

void VMQuestionCellView::down() {
  isYetClick_ = true;
  if (isMayClick_) setBackgroundColor(kPressedColor);
}

void VMQuestionCellView::touchDragExit() {
  isYetClick_ = false;
  up();
}

void VMQuestionCellView::up() {
  setBackgroundColor(kPageColor);
  if (isYetClick_ && isMayClick_) {
    isYetClick_ = false;
    if (auto d = delegate()) d->cellViewSingleClick(*this);
  }
}
