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

#include "elearning/questions/pages/QuestionColumnView.h"
#include "elearning/video/Quiz/VMQuestionCellView.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

// The controller of the pages, also their scroll-view delegate; every call has a default that does
// nothing (a controller that does not implement it).
class VMQuestionScrollViewDelegate : public QuestionColumnHost {
 public:
  virtual void cellViewSingleClick(VMQuestionCellView& /*cell*/) {}
};

class VMQuestionScrollView : public QuestionColumnView, public VMQuestionCellViewDelegate {
 public:
  enum : long { kCommitButtonTag = kCommitTag };

  static std::shared_ptr<VMQuestionScrollView> initWithFrame(
      plat::Rect frame, const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);
  explicit VMQuestionScrollView(plat::Rect frame);
  std::string className() const override { return "VMQuestionScrollView"; }

  std::vector<std::shared_ptr<VMQuestionCellView>> updateCurrentAnswerYetSelectImageView(
      const plat::Value& tags, bool isSelect);
  // The flags are kept: the explanation pages show no right/wrong picture.
  void updateAllExplainViewTrueOrFlaseImage(const plat::Value& flags);
  const plat::Value& trueOrFlaseFlags() const { return trueOrFlaseFlags_; }

  void updateQuestionControllerViewFrame(VMQuestionCellView& cell) override;
  void cellViewSingleClick(VMQuestionCellView& cell) override;

  std::shared_ptr<VMQuestionCellView> cellAt(std::size_t index);
  std::shared_ptr<VMQuestionScrollViewDelegate> host() const {
    return std::static_pointer_cast<VMQuestionScrollViewDelegate>(columnHost());
  }

 private:
  void build(const std::shared_ptr<VMQuestionScrollViewDelegate>& controller);

  std::shared_ptr<QuestionBlockView> makeBlock(std::int32_t cellType) override;
  std::shared_ptr<plat::View> lineUnder(LineSpot) const override { return getCurColorLineView(); }
  double contentHeight(double columnBottom) override;
  plat::Value trueOrFlaseFlags_;
};
