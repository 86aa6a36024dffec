#pragma once
// The question page: one question as a column of cells, inside the answering and exam screens.
// The host fills it per question:
//
//   page->clearLastTimeQuestionView();
//   page->setIsAnimation(false);
//   auto data = engine->questionDisplayData();
//   page->loadDisplayData(data);            // writes "cellViewTag" into the data
//   engine->setQuestionDisplayData(data);
//   ... the engine's refresh; its events become webViewReloadHtml, explainViewReadData,
//   setAllOptionViewClick and the three update operations.
//
// Cells are tagged 1000 + i in page order, the line below each 4000 + i. Loading cells report
// as they finish; the page stacks the cells that take part once every loading cell has reported
// (or, for a cell that never does, after kLoadWaitSeconds with those that have), sizes its
// content and tells the host with allCellViewsDidFinishLoad. Every later report lays it out
// again. The page sends the host the learner's taps, the answer button, image taps and swipes
// (2 leftward, 1 rightward); paging and judging are the host's.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/views/JWQuestionCellView.h"
#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

class JWQuestionScrollView;

// The host screen; it is also the page's scroll-view delegate. Every call but the first has a
// default that does nothing (a host that does not implement it).
class JWQuestionScrollViewDelegate : public plat::ScrollViewDelegate {
 public:
  // After each completed layout.
  virtual void allCellViewsDidFinishLoad() = 0;
  virtual void cellViewSingleClick(JWQuestionCellView& /*cell*/) {}
  virtual void answerBtnSingleClick(JWQuestionScrollView& /*page*/) {}
  // 2: a leftward swipe (next question), 1: a rightward one (previous).
  virtual void scrollViewLeftAndRightDarg(int /*direction*/) {}
  // A picture of the question was tapped; its address.
  virtual void showBagScrollView(const std::string& /*imageAddress*/) {}
  // The submit button (tag 999) was pressed.
  virtual void receiveMsc(plat::Button& /*button*/) {}
};

class JWQuestionScrollView : public plat::ScrollView,
                             public JWQuestionCellViewDelegate,
                             public plat::GestureRecognizerDelegate {
 public:
  enum : long { kFirstCellTag = 1000, kFirstLineTag = 4000, kSubmitButtonTag = 999 };
  // The page waits this long on its clock for loading cells, then lays out without the late ones.
  static constexpr std::chrono::seconds kLoadWaitSeconds{10};
  // Room below the column for the submit area.
  static constexpr double kBottomRoom = 44;

  static std::shared_ptr<JWQuestionScrollView> initWithFrame(
      plat::Rect frame, const std::shared_ptr<JWQuestionScrollViewDelegate>& host);
  explicit JWQuestionScrollView(plat::Rect frame);
  std::string className() const override { return "JWQuestionScrollView"; }

  // Removes the cells and lines of the last question; the next layout scrolls to the top.
  void clearLastTimeQuestionView();
  // Builds the cells of the display data (nothing is loaded yet). The data is changed in place:
  // each dictionary that owns options gets "cellViewTag", its option cells' tags.
  void loadDisplayData(plat::Value& displayData);
  // Loads every cell but those of the type given (9 leaves the explanations out, 0 loads all).
  void webViewReloadHtml(std::int32_t skippedCellType);
  // The explanation cells' texts, in page order, while the list lasts.
  void explainViewReadData(const plat::Value& explanations);
  void setAllOptionViewClick(bool may);
  void setCommitBtnHidden(bool hidden);
  void updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay);
  std::vector<std::shared_ptr<JWQuestionCellView>> updateCurrentAnswerYetSelectImageView(
      const plat::Value& tags, bool isSelect);
  // Each question stem gets the next verdict of the list, or "right" when the list is used up.
  void updateAllExplainViewTrueOrFlaseImage(const plat::Value& verdicts);

  // --- The cells' reports ---
  void updateQuestionControllerViewFrame(JWQuestionCellView& cell) override;
  void keyBordChange(double y) override;
  void cellViewSingleClick(JWQuestionCellView& cell) override;
  void answerBtnSingleClick(JWQuestionCellView& cell) override;

  void setWebViewState(std::size_t index, const std::string& value);
  // Whether no cell is loading.
  bool getWebViewState() const;
  const std::string& webViewState() const { return webViewState_; }

  std::shared_ptr<plat::View> getCurColorLineView() const;
  std::shared_ptr<plat::View> getClearColorLineView() const;

  std::shared_ptr<JWQuestionCellView> cellAt(std::size_t index);
  std::shared_ptr<JWQuestionScrollViewDelegate> host() const { return host_.lock(); }

  const std::vector<plat::Color>& lineColorArray() const { return lineColorArray_; }
  void setLineColorArray(std::vector<plat::Color> colors) { lineColorArray_ = std::move(colors); }
  bool isAgainDisplay() const { return isAgainDisplay_; }
  void setIsAgainDisplay(bool again) { isAgainDisplay_ = again; }
  bool isAnimation() const { return isAnimation_; }
  void setIsAnimation(bool animation) { isAnimation_ = animation; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }

  // The page's swipes and tap work beside the scrolling and the cells' own touches.
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer,
                                     plat::GestureRecognizer& other) override;

  // The gestures' actions.
  void leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe);
  void singleTouchEvent();

 private:
  void build(const std::shared_ptr<JWQuestionScrollViewDelegate>& host);
  std::shared_ptr<JWQuestionCellView> addCell(long index, std::int32_t cellType, std::int32_t questionType,
                                              std::vector<std::string> strings);
  void addLine(long index, bool coloured);
  // Lays the column out with the cells that have reported.
  void layoutColumn();
  void waitForLoads();

  std::weak_ptr<JWQuestionScrollViewDelegate> host_;
  std::vector<plat::Color> lineColorArray_;
  std::string webViewState_;
  bool isAgainDisplay_ = false;
  bool isAnimation_ = false;
  std::shared_ptr<plat::Button> commitButton_;
  plat::TimerHandle loadWait_;
};
