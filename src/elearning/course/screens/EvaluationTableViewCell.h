#pragma once
// The row of one evaluation: the author's round avatar and name, the stars, the time and the
// comment. The course brief and the job and train pages list evaluations with it too.

#include <memory>
#include <string>

#include "elearning/course/model/EvaluateItemEntity.h"
#include "elearning/course/screens/EvaluationView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class EvaluationTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "EvaluationTableViewCell";
  static constexpr double kCommentFontSize = 14;
  // Laid out in the screen width less this, the comment's height plus it is the row's height.
  static constexpr double kCommentInset = 70;
  static constexpr long kStarViewTag = 1001;

  // The cell as its layout builds it (the identifier is the layout's own).
  static std::shared_ptr<EvaluationTableViewCell> cellWithReuseIdentifier(const std::string& identifier = "");
  EvaluationTableViewCell();
  std::string className() const override { return "EvaluationTableViewCell"; }

  // Shows the evaluation; the stars of an earlier evaluation shown in this cell go first.
  void fillData(const EvaluateItemEntity& entry);
  // The row height for the comment.
  static double heightForComment(const std::string& content);

  const std::shared_ptr<plat::ImageView>& userIcon() const { return userIcon_; }
  const std::shared_ptr<plat::Label>& userName() const { return userName_; }
  // Only a place holder: the stars take its frame.
  const std::shared_ptr<plat::View>& evaluationView() const { return evaluationView_; }
  const std::shared_ptr<plat::Label>& commentTime() const { return commentTime_; }
  const std::shared_ptr<plat::Label>& commentContent() const { return commentContent_; }
  // The stars shown now; none before the first fill.
  std::shared_ptr<EvaluationView> starView() const;

 protected:
  void layoutSubviews() override;

 private:
  std::shared_ptr<plat::ImageView> userIcon_;
  std::shared_ptr<plat::Label> userName_;
  std::shared_ptr<plat::View> evaluationView_;
  std::shared_ptr<plat::Label> commentTime_;
  std::shared_ptr<plat::Label> commentContent_;
};
