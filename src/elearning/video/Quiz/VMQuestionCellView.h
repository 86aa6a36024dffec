#pragma once
// One page of the quiz question on screen, inside the quiz pages view: the question's stem (kind
// 2), a sub-question's stem (1), an option (3 single, 4 multiple, 5 indefinite choice, 6 blank
// filling and 7 short answer self-assessment, 8 true/false) or the explanation (9: the answer and
// the analysis). It shows its HTML texts in web views (5810, and 5811 for the explanation's
// second text), takes its height from them once all have loaded and reports to its delegate.
//
// Taps inside the documents come from the page's own injected scripts, which report through the
// addresses "thweb:::touch:::..." and "image:::click:::...". The texts come from the question
// bank, so the documents run none of their own scripts and may load nothing else: a link, a
// redirect or a script navigation inside them is refused.
//
// Sub-views by tag: 5802 choice mark, 5803 right-answer mark, 5804 option letter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/TimerHandle.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/web/WebView.h"

class VMQuestionCellView;

class VMQuestionCellViewDelegate {
 public:
  virtual ~VMQuestionCellViewDelegate() = default;
  // Every web view of the page has loaded and the page has taken its height.
  virtual void updateQuestionControllerViewFrame(VMQuestionCellView& cell) = 0;
  virtual void cellViewSingleClick(VMQuestionCellView& cell) = 0;
};

class VMQuestionCellView : public plat::Control, public plat::WebViewDelegate {
 public:
  enum : long {
    kChoiceMarkTag = 5802,
    kRightAnswerMarkTag = 5803,
    kOptionLetterTag = 5804,
    kFirstWebViewTag = 5810,
    kSecondWebViewTag = 5811,
  };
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
  // How long the end of a touch waits when the document holds a picture, so that the picture's
  // own tap (which reports first) can take the touch away from the option.
  static constexpr double kImageTouchEndDelay = 0.5;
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

  static std::shared_ptr<VMQuestionCellView> create(plat::Rect frame);
  explicit VMQuestionCellView(plat::Rect frame);
  std::string className() const override { return "VMQuestionCellView"; }

  void setCellType(std::int32_t type);
  std::int32_t cellType() const { return cellType_; }
  bool isOptionPage() const;
  // Loads text i into web view 5810 + i; a page without texts reports at once instead.
  void loadHtmlContent();

  void setMarkImageState(bool selected);
  void setShowSelectAnswerHidden(bool hidden);
  void setChoiseMarkText(const std::string& letter);

  plat::Image normalMarkImage() const;
  plat::Image chosenMarkImage() const;
  plat::Image rightAnswerMarkImage() const;

  void touchesBegan();
  void touchesMoved();
  void touchesEnded();
  void down();
  void up();
  void touchDragExit();

  const std::vector<std::string>& loadStringArray() const { return loadStringArray_; }
  void setLoadStringArray(std::vector<std::string> strings) { loadStringArray_ = std::move(strings); }
  std::shared_ptr<VMQuestionCellViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMQuestionCellViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::int32_t questionType() const { return questionType_; }
  void setQuestionType(std::int32_t type) { questionType_ = type; }
  const std::vector<std::string>& optionIndexArray() const { return optionIndexArray_; }
  void setOptionIndexArray(std::vector<std::string> pair) { optionIndexArray_ = std::move(pair); }
  bool isMayClick() const { return isMayClick_; }
  void setIsMayClick(bool may) { isMayClick_ = may; }
  bool isYetClick() const { return isYetClick_; }
  bool isNeedRead() const { return isNeedRead_; }
  void setIsNeedRead(bool need) { isNeedRead_ = need; }
  plat::Point lastPoint() const { return lastPoint_; }
  plat::Rect imageRect() const { return imageRect_; }

  std::shared_ptr<plat::WebView> webView(std::size_t index) const;

  bool shouldStartLoadWithRequest(plat::WebView& webView, const plat::URLRequest& request,
                                  plat::WebViewNavigationType type) override;
  void webViewDidStartLoad(plat::WebView& webView) override;
  void webViewDidFinishLoad(plat::WebView& webView) override;

 private:
  std::shared_ptr<plat::WebView> makeWebView(plat::Rect frame, long tag);
  void layoutLoaded(plat::WebView* finished);
  void imageTapped(const std::vector<std::string>& parts);
  std::weak_ptr<VMQuestionCellView> weakSelf();

  std::vector<std::string> loadStringArray_;
  std::weak_ptr<VMQuestionCellViewDelegate> delegate_;
  std::int32_t cellType_ = kSubQuestionStem;
  std::int32_t questionType_ = 0;
  std::vector<std::string> optionIndexArray_;
  bool isMayClick_ = false;
  bool isYetClick_ = false;
  bool isNeedRead_ = false;
  bool tapEventsAdded_ = false;
  std::int64_t curWebFinishCount_ = 0;
  plat::Point lastPoint_;
  plat::Rect imageRect_;
  plat::TimerHandle touchEndTimer_;
};
