#pragma once
// One block of the question on screen, inside the question page: the question's stem (cell type
// 2), a sub-question's stem (1), an option (3 single, 4 multiple, 5 indefinite choice, 6 blank
// filling and 7 short answer self-assessment, 8 true/false) or the explanation (9: reference
// answer and analysis). It shows its HTML texts in web views, takes its height from them once
// they have loaded, and reports to its delegate (the page) when it is laid out, when its answer
// box changes height and when the learner taps it.
//
// Taps come from the page's own scripts, through the bridge every question block shares; the
// documents may load nothing else.
//
// Sub-views by tag: 5802 mark image, 5803 answered marker, 5804 choice letter (option types),
// 5806 verdict image (question stems), 5807 spacer (explanations), 5808 first web view, 5809
// second web view (explanations).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/pages/QuestionBlockView.h"
#include "elearning/questions/views/ZUQQuizSubjectTextViiew.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

class JWQuestionCellView;

// The page's side of its cells; every call has a default that does nothing (a delegate that does
// not implement it).
class JWQuestionCellViewDelegate {
 public:
  virtual ~JWQuestionCellViewDelegate() = default;
  // The cell finished loading all its web views, or changed its height.
  virtual void updateQuestionControllerViewFrame(JWQuestionCellView& /*cell*/) {}
  // The box's bottom edge, as keyBordChange reports it, lies this far below y.
  static constexpr double kEditingBoxBottom = 140;
  // Scroll so that y is at the top; 0 is back to the top.
  virtual void keyBordChange(double /*y*/) {}
  // The learner tapped the option (its `optionIndexArray` goes to the engine).
  virtual void cellViewSingleClick(JWQuestionCellView& /*cell*/) {}
  virtual void answerBtnSingleClick(JWQuestionCellView& /*cell*/) {}
};

class JWQuestionCellView : public QuestionBlockView, public ZUQQuizSubjectTextViiewDelegate {
 public:
  enum : long {
    kMarkImageTag = kMarkTag,
    kAnsweredMarkerTag = kMarkerTag,
    kChoiceLetterTag = kLetterTag,
    kVerdictImageTag = 5806,
    kSpacerTag = 5807,
    kFirstWebViewTag = 5808,
    kSecondWebViewTag = 5809,
  };
  // The choice letter's colour: #158cdb, and #fff on a selected mark.
  static plat::Color letterColor(bool selected);
  // The page around each text; %@ is the text.
  static constexpr const char* kHtmlTemplate =
      "<html> \n<head> \n<style type=\"text/css\"> \n</style> \n</head> \n<body><div "
      "style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis;\">  "
      "<font><label>%@</label></font> </div>\n</body></html>";

  // A hidden cell with its first web view and the hidden answer button.
  static std::shared_ptr<JWQuestionCellView> create(plat::Rect frame);
  explicit JWQuestionCellView(plat::Rect frame);
  std::string className() const override { return "JWQuestionCellView"; }

  // Stores the type and builds its sub-views.
  void setCellType(std::int32_t type) override;
  // Loads every text into its web view (nothing when the cell lacks the web views for them).
  void loadHtmlContent() override;

  void setMarkImageState(bool selected) override;
  // Question stems only: "right" or "error".
  void setShowTrueAndFlaseImage(bool right);
  // The type title is kept, not shown: the page shows the title inside the stem's own text.
  void setQuestionTypeTitle(const std::string& title) { questionTypeTitle_ = title; }
  void setQuestionTypeTitleFontSize(double size) { questionTypeTitleFontSize_ = size; }
  const std::string& questionTypeTitle() const { return questionTypeTitle_; }
  void setAnswerBtnHiden(bool hidden);

  plat::Image getTrueOrFalseImage(bool right) const;
  plat::Image getSingleOrManySelectImage() const;
  plat::Image getSingleOrManyNormalImage() const;
  plat::Image getAnsweredSelectImage() const;

  // The script touches (points in the document's client coordinates), beside the view's own.
  using QuestionBlockView::touchesBegan;
  using QuestionBlockView::touchesCancelled;
  using QuestionBlockView::touchesEnded;
  using QuestionBlockView::touchesMoved;
  void touchesBegan(plat::Point point);
  void touchesMoved(plat::Point point);
  void touchesEnded(plat::Point point);
  void touchesCancelled(plat::Point point);
  // Tap handling and the answer button's action.
  void up() override;
  void addHightEnvent() { addTapTargets(); }
  void editAnswer();

  // --- Fields ---
  std::shared_ptr<JWQuestionCellViewDelegate> delegate() const { return delegate_.lock(); }
  // Held weakly: the page owns its cells.
  void setDelegate(std::weak_ptr<JWQuestionCellViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isTouchMove() const { return isTouchMove_; }
  void setIsTouchMove(bool moved) { isTouchMove_ = moved; }
  const plat::Color& bgColor() const { return bgColor_; }
  void setBgColor(plat::Color color) { bgColor_ = color; }
  const plat::Color& bgHighLightColor() const { return bgHighLightColor_; }
  void setBgHighLightColor(plat::Color color) { bgHighLightColor_ = color; }
  // The answer box, once the first layout of a blank-filling or short-answer cell made it.
  const std::shared_ptr<ZUQQuizSubjectTextViiew>& textview() const { return textview_; }
  const std::string& curAnswer() const { return curAnswer_; }
  void setCurAnswer(std::string answer) { curAnswer_ = std::move(answer); }
  const std::shared_ptr<plat::Button>& answerBtn() const { return answerBtn_; }

  // --- Web views and the answer box ---
  void webViewDidFinishLoad(plat::WebView& webView) override;
  void heightChange(double height) override;

 private:
  void build();
  bool hasMarks() const;
  // Lays the cell out from its loaded web views and runs its scripts in `finished`.
  void layoutLoaded(plat::WebView* finished) override;
  void scriptTouched(ScriptTouch phase, bool documentHasImage) override;
  std::shared_ptr<QuestionColumnView> column() const override;
  void restoreBackground() { setBackgroundColor(bgColor_); }

  std::weak_ptr<JWQuestionCellViewDelegate> delegate_;
  bool isTouchMove_ = false;
  plat::Color bgColor_ = plat::Color::clearColor();
  plat::Color bgHighLightColor_ = plat::Color(0, 0, 0, 0.5);
  std::shared_ptr<ZUQQuizSubjectTextViiew> textview_;
  std::string curAnswer_;
  std::shared_ptr<plat::Button> answerBtn_;
  bool isNeedDelegateUpdate_ = false;
  std::string questionTypeTitle_;
  double questionTypeTitleFontSize_ = 15;
  bool sizingBox_ = false;
};
