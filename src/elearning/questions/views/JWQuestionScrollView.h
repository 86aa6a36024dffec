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

#include "elearning/questions/pages/QuestionColumnView.h"
#include "elearning/questions/views/JWQuestionCellView.h"
#include "platform/base/Value.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class JWQuestionScrollView;

// The host screen; it is also the page's scroll-view delegate. Every call but the first has a
// default that does nothing (a host that does not implement it).
class JWQuestionScrollViewDelegate : public QuestionColumnHost {
 public:
  // After each completed layout.
  void allCellViewsDidFinishLoad() override = 0;
  virtual void cellViewSingleClick(JWQuestionCellView& /*cell*/) {}
  virtual void answerBtnSingleClick(JWQuestionScrollView& /*page*/) {}
  // A host that answers the answer button with an editor of its own: the stem of a short-answer
  // question then shows the button, so the learner can write at length.
  virtual bool editsWrittenAnswers() const { return false; }
};

class JWQuestionScrollView : public QuestionColumnView, public JWQuestionCellViewDelegate {
 public:
  enum : long { kSubmitButtonTag = kCommitTag };
  static constexpr std::int32_t kShortAnswerType = 25;
  // The page waits this long on its clock for loading cells, then lays out without the late ones.
  static constexpr std::chrono::seconds kLoadWaitSeconds{10};
  // Room below the column for the submit area.
  static constexpr double kBottomRoom = 44;

  static std::shared_ptr<JWQuestionScrollView> initWithFrame(
      plat::Rect frame, const std::shared_ptr<JWQuestionScrollViewDelegate>& host);
  explicit JWQuestionScrollView(plat::Rect frame);
  std::string className() const override { return "JWQuestionScrollView"; }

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
  bool getWebViewState() const { return allBlocksReported(); }

  std::shared_ptr<plat::View> getClearColorLineView() const;

  std::shared_ptr<JWQuestionCellView> cellAt(std::size_t index);
  std::shared_ptr<JWQuestionScrollViewDelegate> host() const {
    return std::static_pointer_cast<JWQuestionScrollViewDelegate>(columnHost());
  }

  // The tap's action (the swipes' is leftAndRightDragEvent).
  void singleTouchEvent();

 private:
  void build(const std::shared_ptr<JWQuestionScrollViewDelegate>& host);
  void waitForLoads();

  std::shared_ptr<QuestionBlockView> makeBlock(std::int32_t cellType) override;
  std::shared_ptr<plat::View> lineUnder(LineSpot spot) const override;
  void stemAdded(QuestionBlockView& stem, const plat::Value& data) override;
  void loadsStarted() override { waitForLoads(); }
  void questionCleared() override { loadWait_.cancel(); }
  double contentHeight(double columnBottom) override { return columnBottom + kBottomRoom; }
  plat::TimerHandle loadWait_;
};
