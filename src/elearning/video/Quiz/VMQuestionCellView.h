#pragma once
// One page of the quiz question on screen, inside the quiz pages view: the question's stem (kind
// 2), a sub-question's stem (1), an option (3 single, 4 multiple, 5 indefinite choice, 6 blank
// filling and 7 short answer self-assessment, 8 true/false) or the explanation (9: the answer and
// the analysis). It shows its HTML texts in web views (5810, and 5811 for the explanation's
// second text), takes its height from them once all have loaded and reports to its delegate.
//
// Taps inside the documents come from the page's own injected scripts, through the bridge every
// question block shares. The texts come from the question bank, so the documents run none of
// their own scripts and may load nothing else.
//
// Sub-views by tag: 5802 choice mark, 5803 right-answer mark, 5804 option letter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/pages/QuestionBlockView.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class VMQuestionCellView;

class VMQuestionCellViewDelegate {
 public:
  virtual ~VMQuestionCellViewDelegate() = default;
  // Every web view of the page has loaded and the page has taken its height.
  virtual void updateQuestionControllerViewFrame(VMQuestionCellView& cell) = 0;
  virtual void cellViewSingleClick(VMQuestionCellView& cell) = 0;
};

class VMQuestionCellView : public QuestionBlockView {
 public:
  enum : long {
    kChoiceMarkTag = kMarkTag,
    kRightAnswerMarkTag = kMarkerTag,
    kOptionLetterTag = kLetterTag,
    kFirstWebViewTag = 5810,
    kSecondWebViewTag = 5811,
  };
  // How long the end of a touch waits when the document holds a picture, so that the picture's
  // own tap (which reports first) can take the touch away from the option.
  static constexpr double kImageTouchEndDelay = 0.5;

  static std::shared_ptr<VMQuestionCellView> create(plat::Rect frame);
  explicit VMQuestionCellView(plat::Rect frame);
  std::string className() const override { return "VMQuestionCellView"; }

  void setCellType(std::int32_t type) override;
  // Loads text i into web view 5810 + i; a page without texts reports at once instead.
  void loadHtmlContent() override;

  void setMarkImageState(bool selected) override;

  plat::Image normalMarkImage() const;
  plat::Image chosenMarkImage() const;
  plat::Image rightAnswerMarkImage() const;

  // The script touches, beside the view's own.
  using QuestionBlockView::touchesBegan;
  using QuestionBlockView::touchesEnded;
  using QuestionBlockView::touchesMoved;
  void touchesBegan();
  void touchesMoved();
  void touchesEnded();
  void down() override;
  void up() override;

  std::shared_ptr<VMQuestionCellViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMQuestionCellViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void webViewDidFinishLoad(plat::WebView& webView) override;

 private:
  void layoutLoaded(plat::WebView* finished) override;
  void scriptTouched(ScriptTouch phase, bool documentHasImage) override;
  std::shared_ptr<QuestionColumnView> column() const override;

  std::weak_ptr<VMQuestionCellViewDelegate> delegate_;
  plat::TimerHandle touchEndTimer_;
};
