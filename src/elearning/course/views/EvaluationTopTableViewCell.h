#pragma once
// The evaluation summary row: a place for the star row, the average score, the number of
// evaluations and a write-a-review button, laid out by its interface resource
// "EvaluationTopTableViewCell" (registered by courseViewsStartup). The owner fills the labels,
// puts a star view in the frame of `evaluationView` and sets `writeCommentClick`; without one a
// tap on the button does nothing. Outlets are not owned: the row's view tree holds them.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class EvaluationTopTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "EvaluationTopTableViewCell";

  EvaluationTopTableViewCell() : plat::TableViewCell(Style::Default, kNibName) {}
  std::string className() const override { return "EvaluationTopTableViewCell"; }

  // A new row from the resource; the identifier is the resource's own, so the argument is not
  // used. Null when the resource is not registered.
  static std::shared_ptr<EvaluationTopTableViewCell> cellWithReuseIdentifier(
      const std::string& identifier = "");
  static void registerNib();

  // The frame the owner puts the star row in.
  std::shared_ptr<plat::View> evaluationView() const { return evaluationView_.lock(); }
  std::shared_ptr<plat::Label> scoreLB() const { return scoreLB_.lock(); }
  std::shared_ptr<plat::Label> totalNumLB() const { return totalNumLB_.lock(); }
  std::shared_ptr<plat::Button> mineEvalutaionBtn() const { return mineEvalutaionBtn_.lock(); }
  // The separator drawn under the summary.
  const std::shared_ptr<plat::Layer>& separatorLayer() const { return separator_; }

  const std::function<void()>& writeCommentClick() const { return writeCommentClick_; }
  void setWriteCommentClick(std::function<void()> click) { writeCommentClick_ = std::move(click); }
  void writeCommentBtnClick();

  // The resource's set-up once the outlets are connected.
  void awakeFromNib();

 private:
  std::weak_ptr<plat::View> evaluationView_;
  std::weak_ptr<plat::Label> scoreLB_;
  std::weak_ptr<plat::Label> totalNumLB_;
  std::weak_ptr<plat::Button> mineEvalutaionBtn_;
  std::shared_ptr<plat::Layer> separator_;
  std::function<void()> writeCommentClick_;
};
