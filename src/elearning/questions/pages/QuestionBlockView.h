#pragma once
// One block of a question column (QuestionColumnView): the question's stem (kind 2), a
// sub-question's stem (1), an option (3 single, 4 multiple, 5 indefinite choice, 6 blank filling,
// 7 short answer self-assessment, 8 true/false) or the explanation (9). It shows its HTML texts in
// web views and takes its height from them.
//
// What every question screen's blocks share lives here: the kinds, the web views and how they are
// measured, the scripts put into the documents, the bridge those scripts report through
// ("thweb:::touch:::..." and "image:::click:::..." addresses), the control events of a tap, and
// the option letter and answer marker. The texts come from the question bank, so the documents may
// load nothing else: a link, a redirect or a script's navigation inside them is refused. A
// screen's own block builds its views, lays itself out and decides what a touch does.
//
// Sub-views by tag: 5802 the option's mark, 5803 the answer marker, 5804 the option letter.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/web/WebView.h"

class QuestionColumnView;

class QuestionBlockView : public plat::Control, public plat::WebViewDelegate {
 public:
  enum : long { kMarkTag = 5802, kMarkerTag = 5803, kLetterTag = 5804 };
  enum CellType : std::int32_t {
    kSubQuestionStem = 1,
    kQuestionStem = 2,
    kSingleChoiceOption = 3,
    kMultipleChoiceOption = 4,
    kIndefiniteChoiceOption = 5,
    kBlankFillingOption = 6,
    kShortAnswerOption = 7,
    kTrueFalseOption = 8,
    kExplanation = 9,
  };
  static constexpr const char* kImageScript =
      "var abc = document.getElementsByTagName('img');for(var i = 0;i < abc.length; i++)abc[i].onclick = "
      "function(){document.location=\"image:::click:::\"+this.src+\":::\"+this.scrollLeft+\":::\"+this."
      "scrollTop+\":::\"+this.offsetWidth+\":::\"+this.offsetHeight;}";
  static constexpr const char* kTouchScript =
      "document.ontouchstart=function(event){x=event.targetTouches[0].clientX;y=event.targetTouches[0]."
      "clientY;document.location=\"thweb:::touch:::start:::\"+x+\":::\"+y;};document.ontouchmove=function("
      "event){x=event.targetTouches[0].clientX;y=event.targetTouches[0].clientY;document.location=\"thweb:::"
      "touch:::move:::\"+x+\":::\"+y;};document.ontouchcancel=function(event){document.location=\"thweb:::"
      "touch:::cancel\";};document.ontouchend=function(event){var webImg = "
      "document.getElementsByTagName('img');"
      "var isHaveImage = \"NO\";if(webImg.length) {isHaveImage = \"YES\"}document.location=\"thweb:::touch:::"
      "end\"+\":::\"+isHaveImage;};";
  static constexpr const char* kNoSelectionScript = "document.documentElement.style.webkitUserSelect='none';";

  // Stores the kind and builds its sub-views.
  virtual void setCellType(std::int32_t type) = 0;
  std::int32_t cellType() const { return cellType_; }
  // Options are tapped; stems and explanations are only read.
  bool isOptionPage() const;
  // Loads the texts into the web views; the block reports to its column once laid out.
  virtual void loadHtmlContent() = 0;

  virtual void setMarkImageState(bool selected) = 0;
  void setShowSelectAnswerHidden(bool hidden);
  void setChoiseMarkText(const std::string& letter);

  // The tap's control events.
  virtual void down();
  virtual void up() = 0;
  void touchDragExit();

  const std::vector<std::string>& loadStringArray() const { return loadStringArray_; }
  void setLoadStringArray(std::vector<std::string> strings) { loadStringArray_ = std::move(strings); }
  std::int32_t questionType() const { return questionType_; }
  void setQuestionType(std::int32_t type) { questionType_ = type; }
  const std::vector<std::string>& optionIndexArray() const { return optionIndexArray_; }
  void setOptionIndexArray(std::vector<std::string> pair) { optionIndexArray_ = std::move(pair); }
  bool isMayClick() const { return isMayClick_; }
  void setIsMayClick(bool may) { isMayClick_ = may; }
  bool isYetClick() const { return isYetClick_; }
  void setIsYetClick(bool yet) { isYetClick_ = yet; }
  bool isNeedRead() const { return isNeedRead_; }
  void setIsNeedRead(bool need) { isNeedRead_ = need; }
  // Where the last script touch began or moved, in the document's client coordinates.
  plat::Point lastPoint() const { return lastPoint_; }
  // The last tapped picture's frame in its document.
  plat::Rect imageRect() const { return imageRect_; }

  std::shared_ptr<plat::WebView> webView(std::size_t index) const;

  // The bridge: script reports are consumed, the block's own page may load, nothing else.
  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;

 protected:
  enum class ScriptTouch { kBegan, kMoved, kEnded, kCancelled };

  // Web view i of the block is tagged firstWebViewTag + i.
  QuestionBlockView(plat::Rect frame, long firstWebViewTag);

  // A transparent, unbouncing web view reporting to this block. Without `runsOwnScripts` the
  // documents run none of their scripts (the block's own still run).
  std::shared_ptr<plat::WebView> makeWebView(plat::Rect frame, long tag, bool runsOwnScripts);
  // Takes the web view's height from its document; answers how many have finished since the load.
  std::int64_t measureLoaded(plat::WebView& webView);
  // Loads text i, as `document` makes it, into web view i. Without texts the block is laid out on
  // the next pass instead, so its column is not left waiting for it.
  void loadTexts(const std::function<std::string(const std::string&)>& document);
  // The picture taps, the touch reports of options, and no text selection.
  void runPageScripts(plat::WebView& finished) const;
  // The tap's control events go to down, touchDragExit and up (once per block).
  void addTapTargets();

  // Lays the block out from its loaded web views; `finished` is the last to load, if any.
  virtual void layoutLoaded(plat::WebView* finished) = 0;
  // A touch reported by a document's script; `documentHasImage` on the end of a touch.
  virtual void scriptTouched(ScriptTouch phase, bool documentHasImage) = 0;
  // The column that shows the block, which owns picture viewing.
  virtual std::shared_ptr<QuestionColumnView> column() const = 0;

  template <class T>
  std::weak_ptr<T> weakAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  std::vector<std::string> loadStringArray_;
  std::int32_t cellType_ = kSubQuestionStem;
  std::int32_t questionType_ = 0;
  std::vector<std::string> optionIndexArray_;
  bool isMayClick_ = false;
  bool isYetClick_ = false;
  bool isNeedRead_ = false;
  std::int64_t curWebFinishCount_ = 0;
  plat::Point lastPoint_;
  plat::Rect imageRect_;

 private:
  void imageTapped(const std::vector<std::string>& parts);

  long firstWebViewTag_;
  bool tapTargetsAdded_ = false;
};
