#pragma once
// A question as a column of blocks (QuestionBlockView) in a scroll view: what the exercise and exam
// question page and the in-video quiz pages share. The host fills it per question:
//
//   column->clearLastTimeQuestionView();
//   column->loadDisplayData(data);      // builds the blocks, writes "cellViewTag" into the data
//   column->webViewReloadHtml(kind);    // loads every block but those of one kind
//   ... the marks, explanations and tap permission follow the question model's events.
//
// Blocks are tagged 1000 + i in page order, the line below each 4000 + i. Blocks report once laid
// out; the screen's column decides when that completes the column (layoutColumn), which stacks the
// blocks that take part, sizes the content and tells the host. Left and right swipes go to the
// host as 2 (next) and 1 (previous); picture taps and the commit button (tag 999) go to it too.
//
// A screen's column supplies its blocks, its lines and the room below the column through the
// hooks below.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/questions/pages/QuestionBlockView.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// The host of a column, also its scroll-view delegate; every call has a default that does nothing
// (a host that does not implement it).
class QuestionColumnHost : public plat::ScrollViewDelegate {
 public:
  // After each completed layout.
  virtual void allCellViewsDidFinishLoad() {}
  // 2: a leftward swipe (next question), 1: a rightward one (previous).
  virtual void scrollViewLeftAndRightDarg(int /*direction*/) {}
  // A picture of the question was tapped; its address.
  virtual void showBagScrollView(const std::string& /*imageAddress*/) {}
  // The commit button (tag 999) was pressed.
  virtual void receiveMsc(plat::Button& /*button*/) {}
};

class QuestionColumnView : public plat::ScrollView, public plat::GestureRecognizerDelegate {
 public:
  enum : long { kFirstCellTag = 1000, kFirstLineTag = 4000, kCommitTag = 999 };
  // A block left out of a reload waits this far above the content, behind the others.
  static constexpr double kParkedY = -500;

  // Removes the blocks and lines of the last question; the next layout scrolls to the top.
  void clearLastTimeQuestionView();
  // Builds the blocks of the display data, hidden and unloaded. Each dictionary that owns options
  // gets "cellViewTag", the tags of its option blocks.
  void loadDisplayData(plat::Value& displayData);
  // Loads every block but those of the kind given (9 leaves the explanations out, 0 loads all).
  void webViewReloadHtml(std::int32_t skippedCellType);
  // The explanation blocks' texts, in page order, while the list lasts.
  void explainViewReadData(const plat::Value& explanations);
  void setAllOptionViewClick(bool may);
  void setCommitBtnHidden(bool hidden);
  void updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay);

  // One character per block of the last reload: '0' loading, '1' reported or left out.
  const std::string& webViewState() const { return webViewState_; }
  // A line of one 1-point stripe per colour of lineColorArray; none without colours.
  std::shared_ptr<plat::View> getCurColorLineView() const;

  const std::vector<plat::Color>& lineColorArray() const { return lineColorArray_; }
  void setLineColorArray(std::vector<plat::Color> colors) { lineColorArray_ = std::move(colors); }
  bool isAgainDisplay() const { return isAgainDisplay_; }
  void setIsAgainDisplay(bool again) { isAgainDisplay_ = again; }
  // Set while a picture is being viewed: further picture taps are ignored until it is cleared.
  bool isAnimation() const { return isAnimation_; }
  void setIsAnimation(bool animation) { isAnimation_ = animation; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }

  // The swipes work beside the scrolling and the blocks' own touches.
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer,
                                     plat::GestureRecognizer& other) override;
  void leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe);
  // A block's picture was tapped; its address goes to the host.
  void showPicture(const std::string& imageAddress);

 protected:
  // Where a line goes: under which kind of block.
  enum class LineSpot {
    kUnderStem,
    kUnderOption,
    kUnderSubQuestionStem,
    kUnderSubQuestionExplanation,
    kUnderExplanation
  };

  explicit QuestionColumnView(plat::Rect frame);

  // Held weakly; also the scroll-view delegate.
  void attachHost(const std::shared_ptr<QuestionColumnHost>& host);
  std::shared_ptr<QuestionColumnHost> columnHost() const { return host_.lock(); }

  // The left and right swipes, with this column as their delegate.
  void addSwipes();
  // Tags the button 999, hides it and sends its presses to the host.
  void installCommitButton(std::shared_ptr<plat::Button> button);
  std::shared_ptr<QuestionBlockView> blockAt(std::size_t index);
  // Sets the marks of the blocks with these tags; the blocks found.
  std::vector<std::shared_ptr<QuestionBlockView>> markBlocks(const plat::Value& tags, bool isSelect);
  // Notes the block's report; false for a block the last reload does not know.
  bool blockReported(const QuestionBlockView& block);
  // Whether no block is loading.
  bool allBlocksReported() const;
  // Stacks the blocks that have reported, sizes the content and tells the host.
  void layoutColumn();

  // A new block of the kind, of the column's width, reporting to this column.
  virtual std::shared_ptr<QuestionBlockView> makeBlock(std::int32_t cellType) = 0;
  // The line to put under a block at that spot, or none.
  virtual std::shared_ptr<plat::View> lineUnder(LineSpot spot) const = 0;
  // The question's stem block was built from the data.
  virtual void stemAdded(QuestionBlockView& /*stem*/, const plat::Value& /*data*/) {}
  virtual void loadsStarted() {}
  virtual void questionCleared() {}
  // The content height for a column whose blocks end at `columnBottom`.
  virtual double contentHeight(double columnBottom) = 0;

  std::string webViewState_;

 private:
  std::shared_ptr<QuestionBlockView> addBlock(long index, std::int32_t cellType, std::int32_t questionType,
                                              std::vector<std::string> strings, LineSpot line);

  std::weak_ptr<QuestionColumnHost> host_;
  std::vector<plat::Color> lineColorArray_;
  bool isAgainDisplay_ = false;
  bool isAnimation_ = false;
  std::shared_ptr<plat::Button> commitButton_;
};
