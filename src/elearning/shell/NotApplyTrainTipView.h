#pragma once
// The tip of the course, note and question screens while the learner has enrolled in no
// training: "no training yet, sign up at <the project's web site>" (the table's "ls_enrol_at_site"
// under "ls_no_train_enrolled"), the site a link the system opens. The site is the deployment's setting ("Website"): without one the tip leads to the
// learner's own learning instead, where his open courses are.

#include <memory>

#include "appframework/RichTextLabel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/View.h"

class NotApplyTrainTipView : public plat::View {
 public:
  static constexpr LocalString kNoSiteText{"ls_no_train_enrolled"};
  static constexpr double kLabelHeight = 80;

  explicit NotApplyTrainTipView(plat::Rect frame = {});
  std::string className() const override { return "NotApplyTrainTipView"; }

  const std::shared_ptr<appfw::RichTextLabel>& labelTip() const { return labelTip_; }

 private:
  std::shared_ptr<appfw::RichTextLabel> labelTip_;
};
