#pragma once
// The quiz question pages: one question of the in-video quiz as a column of pages (stem,
// sub-question stems, options, explanations) on a dark background, with the commit button (tag
// 999) below them. The quiz overlay fills it per question from the quiz model's display data:
//
//   pages->clearLastTimeQuestionView();
//   auto data = model->questionDisplayData();
//   pages->loadDisplayData(data);          // writes "cellViewTag" into the data
//   model->setQuestionDisplayData(data);
//   ... the model's refresh events become webViewReloadHtml and the mark updates.
//
// Pages are tagged 1000 + i in page order, the separator below each 4000 + i. The pages that load
// report when they have their height; once the last of them has reported, the column is stacked,
// its content sized, and the controller told. Swipes go to the controller as 2 (leftward, next)
// and 1 (rightward, previous).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/video/Quiz/VMQuestionCellView.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// The controller of the pages, also their scroll-view delegate; every call has a default that does
// nothing (a controller that does not implement it).
class VMQuestionScrollViewDelegate : public plat::ScrollViewDelegate {
 public:
  virtual void scrollViewLeftAndRightDarg(int /*direction*/) {}
  virtual void cellViewSingleClick(VMQuestionCellView& /*cell*/) {}
  virtual void allCellViewsDidFinishLoad() {}
  virtual void showBagScrollView(const std::string& /*imageAddress*/) {}
  // The commit button (tag 999).
  virtual void receiveMsc(plat::Button& /*button*/) {}
};

class VMQuestionScrollView : public plat::ScrollView,
                             public VMQuestionCellViewDelegate,
                             public plat::GestureRecognizerDelegate {
 public:
  enum : long { kFirstCellTag = 1000, kFirstLineTag = 4000, kCommitButtonTag = 999 };
  // The page parked by a reload that leaves it out sits this far above the content.
  static constexpr double kParkedY = -500;

  static std::shared_ptr<VMQuestionScrollView> initWithFrame(
      plat::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);
  explicit VMQuestionScrollView(plat::Rect frame);
  std::string className() const override { return "VMQuestionScrollView"; }

  void clearLastTimeQuestionView();
  // Builds the pages of the display data, hidden and unloaded; each dictionary that owns options
  // gets "cellViewTag", the tags of its option pages.
  void loadDisplayData(plat::Value& displayData);
  // Loads every page but those of `kind` (9 leaves the explanations out, 0 loads all).
  void webViewReloadHtml(std::int32_t kind);
  // The explanation pages' texts, in page order, while the list lasts.
  void explainViewReadData(const plat::Value& explanations);
  void setAllOptionViewClick(bool may);
  void setCommitBtnHidden(bool hidden);
  void updateSelectAnswerImageView(const plat::Value& tags, bool isDisplay);
  std::vector<std::shared_ptr<VMQuestionCellView>> updateCurrentAnswerYetSelectImageView(
      const plat::Value& tags, bool isSelect);
  // The flags are kept: the explanation pages show no right/wrong picture.
  void updateAllExplainViewTrueOrFlaseImage(const plat::Value& flags);
  const plat::Value& trueOrFlaseFlags() const { return trueOrFlaseFlags_; }

  void updateQuestionControllerViewFrame(VMQuestionCellView& cell) override;
  void cellViewSingleClick(VMQuestionCellView& cell) override;

  const std::string& webViewState() const { return webViewState_; }
  std::shared_ptr<plat::View> getCurColorLineView() const;
  std::shared_ptr<VMQuestionCellView> cellAt(std::size_t index);
  std::shared_ptr<VMQuestionScrollViewDelegate> host() const { return host_.lock(); }

  const std::vector<plat::Color>& lineColorArray() const { return lineColorArray_; }
  void setLineColorArray(std::vector<plat::Color> colors) { lineColorArray_ = std::move(colors); }
  bool isAgainDisplay() const { return isAgainDisplay_; }
  void setIsAgainDisplay(bool again) { isAgainDisplay_ = again; }
  bool isAnimation() const { return isAnimation_; }
  void setIsAnimation(bool animation) { isAnimation_ = animation; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }

  bool shouldRecognizeSimultaneously(plat::GestureRecognizer& recognizer,
                                     plat::GestureRecognizer& other) override;
  void leftAndRightDragEvent(plat::SwipeGestureRecognizer& swipe);

 private:
  void build(const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);
  std::shared_ptr<VMQuestionCellView> addCell(long index, std::int32_t kind, std::int32_t questionType,
                                              std::vector<std::string> strings);
  void addLine(long index);
  void layoutColumn();

  std::weak_ptr<VMQuestionScrollViewDelegate> host_;
  std::vector<plat::Color> lineColorArray_;
  std::string webViewState_;
  bool isAgainDisplay_ = false;
  bool isAnimation_ = false;
  plat::Value trueOrFlaseFlags_;
  std::shared_ptr<plat::Button> commitButton_;
};
