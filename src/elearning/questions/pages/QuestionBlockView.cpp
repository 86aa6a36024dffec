/*
 * Holds what the question blocks share: making web views, loading texts into them, measuring the
 * result and turning script reports into calls. loadTexts resets the finish count and starts the
 * loads; measureLoaded then raises the count for each finished view, so a subclass can tell when
 * to lay out. Scripts in the page report by navigating to made-up addresses, which
 * shouldStartLoadWithRequest takes apart and cancels. Taps on the control itself arrive
 * separately, through down, touchDragExit and up.
 */
#include "elearning/questions/pages/QuestionBlockView.h"

#include <cstdlib>

#include "elearning/questions/pages/QuestionColumnView.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

// Gives at least one part, even for empty text, and keeps empty parts between adjacent separators,
// so positions stay fixed. "thweb:::touch:::start:::12:::30" gives five parts, with the
// coordinates at 3 and 4.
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

// A missing part reads as 0, and so does one that does not start with a number.
double number(const std::vector<std::string>& parts, std::size_t index) {
  return index < parts.size() ? std::strtod(parts[index].c_str(), nullptr) : 0;
}

}  // namespace

QuestionBlockView::QuestionBlockView(plat::Rect frame, long firstWebViewTag)
    : plat::Control(frame), firstWebViewTag_(firstWebViewTag) {}

bool QuestionBlockView::isOptionPage() const {
  return cellType_ != kSubQuestionStem && cellType_ != kQuestionStem && cellType_ != kExplanation;
}

std::shared_ptr<plat::WebView> QuestionBlockView::makeWebView(plat::Rect frame, long tag,
                                                              bool runsOwnScripts) {
  auto web = std::make_shared<plat::WebView>(frame);
  web->setTag(tag);
  web->scalesPageToFit = false;
  if (!runsOwnScripts) web->javaScriptEnabled = false;
  web->setOpaque(false);
  web->setBackgroundColor(plat::Color::clearColor());
  web->scrollView()->setBounces(false);
  // The delegate is weak, so the web view does not keep its block alive. shared_from_this needs
  // the block to be held by a shared_ptr already, which rules out calling this from a constructor.
  web->setDelegate(
      std::weak_ptr<plat::WebViewDelegate>(std::static_pointer_cast<QuestionBlockView>(shared_from_this())));
  addSubview(web);
  return web;
}

std::shared_ptr<plat::WebView> QuestionBlockView::webView(std::size_t index) const {
  // Null when no web view carries that tag. The const_cast is there because the tag lookup is not
  // available on a const view.
  return std::dynamic_pointer_cast<plat::WebView>(
      const_cast<QuestionBlockView*>(this)->viewWithTag(firstWebViewTag_ + static_cast<long>(index)));
}

// --- Marks ---

void QuestionBlockView::setShowSelectAnswerHidden(bool hidden) {
  if (auto marker = viewWithTag(kMarkerTag)) marker->setHidden(hidden);
}

void QuestionBlockView::setChoiseMarkText(const std::string& letter) {
  if (auto label = viewWithTagAs<plat::Label>(kLetterTag)) label->setText(letter);
}

// --- Loading ---

void QuestionBlockView::loadTexts(const std::function<std::string(const std::string&)>& document) {
  curWebFinishCount_ = 0;
  if (loadStringArray_.empty()) {
    // Queued rather than called directly, because the column may still be starting its other
    // blocks. The weak pointer lets the block go away before the queue gets to it.
    const auto weak = weakAs<QuestionBlockView>();
    plat::DispatchQueue::main()->async([weak] {
      if (auto self = weak.lock()) self->layoutLoaded(nullptr);
    });
    return;
  }
  // Each text needs a web view already built under the matching tag.
  for (std::size_t i = 0; i < loadStringArray_.size(); ++i)
    webView(i)->loadHTMLString(document(loadStringArray_[i]), "");
}

void QuestionBlockView::webViewDidStartLoad(plat::WebView& webView) {
  webView.dataDetectorTypes = 0;
}

std::int64_t QuestionBlockView::measureLoaded(plat::WebView& webView) {
  plat::Rect frame = webView.frame();
  frame.size.height = std::strtod(
      webView.stringByEvaluatingJavaScriptFromString("document.body.scrollHeight").c_str(), nullptr);
  webView.setFrame(frame);
  return ++curWebFinishCount_;
}

void QuestionBlockView::runPageScripts(plat::WebView& finished) const {
  // The script attaches handlers to the images present at that moment, so it has to run after the
  // document has loaded.
  finished.stringByEvaluatingJavaScriptFromString(kImageScript);
  if (isOptionPage()) finished.stringByEvaluatingJavaScriptFromString(kTouchScript);
  finished.stringByEvaluatingJavaScriptFromString(kNoSelectionScript);
}

// --- The bridge ---

bool QuestionBlockView::shouldStartLoadWithRequest(plat::WebView&, const plat::URLRequest& request,
                                                   plat::WebViewNavigationType) {
  const std::string& address = request.url;
  const auto parts = split(address, ":::");
  if (parts.size() >= 3 && parts[0] == "thweb" && parts[1] == "touch") {
    const std::string& what = parts[2];
    if ((what == "start" || what == "move") && parts.size() >= 5) {
      // Stored before the call, so scriptTouched can read the new position from lastPoint_.
      lastPoint_ = {number(parts, 3), number(parts, 4)};
      scriptTouched(what == "start" ? ScriptTouch::kBegan : ScriptTouch::kMoved, false);
    } else if (what == "cancel") {
      scriptTouched(ScriptTouch::kCancelled, false);
    } else if (what == "end") {
      scriptTouched(ScriptTouch::kEnded, parts.size() >= 4 && parts[3] == "YES");
    }
    // Every touch report is cancelled, including an unknown or incomplete one that led to no call.
    return false;
  }
  if (parts.size() >= 2 && parts[0] == "image" && parts[1] == "click") {
    imageTapped(parts);
    return false;
  }
  // Only the block's own page loads: a link, a redirect or a script moving the page would take
  // the learner out of the question.
  return address.empty() || address == "about:blank";
}

void QuestionBlockView::imageTapped(const std::vector<std::string>& parts) {
  if (isOptionPage()) {
    setBackgroundColor(plat::Color::clearColor());
    // The picture takes over the tap, so the press noted by down is withdrawn.
    isYetClick_ = false;
  }
  const auto page = column();
  // The flag is set on the next line, so a second tap is ignored while a picture is being opened.
  if (!page || page->isAnimation()) return;
  page->setIsAnimation(true);
  // Parts 3 to 6 are scroll left, scroll top, width and height, as kImageScript writes them. A
  // report ending in "0:::0:::120:::80" gives a 120 by 80 frame at the origin.
  imageRect_ = {{number(parts, 3), number(parts, 4)}, {number(parts, 5), number(parts, 6)}};
  page->showPicture(parts.size() > 2 ? parts[2] : std::string());
}

// --- Taps ---

void QuestionBlockView::addTapTargets() {
  // A repeated call would register the handlers a second time.
  if (tapTargetsAdded_) return;
  tapTargetsAdded_ = true;
  const auto weak = weakAs<QuestionBlockView>();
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

void QuestionBlockView::down() {
  isYetClick_ = true;
}

void QuestionBlockView::touchDragExit() {
  // Cleared before up, so that a subclass's up can tell a finger that slid off from a completed
  // tap.
  isYetClick_ = false;
  up();
}
