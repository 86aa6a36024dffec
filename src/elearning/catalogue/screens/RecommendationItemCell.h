#pragma once
// The common shape of the recommendation rows: one recommended job, open course or train with
// its picture, title, description and learner count. The views come from the row's interface
// resource; the row refers to them without owning them, and its owner fills them.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class RecommendationItemCell : public plat::TableViewCell {
 public:
  static constexpr double kHeight = 100;

  RecommendationItemCell();

  std::shared_ptr<plat::ImageView> descImage() const { return descImage_.lock(); }
  std::shared_ptr<plat::Label> titleLabel() const { return titleLabel_.lock(); }
  std::shared_ptr<plat::Label> descLabel() const { return descLabel_.lock(); }
  std::shared_ptr<plat::Label> userCountLabel() const { return userCountLabel_.lock(); }

  // Adds nothing of its own.
  virtual void awakeFromNib() {}

 protected:
  // Lays out the common views in the content view and connects them; answers the label of the
  // second count (beside the learner count) for the subclass to connect.
  std::shared_ptr<plat::Label> buildCommonViews();

 private:
  std::weak_ptr<plat::ImageView> descImage_;
  std::weak_ptr<plat::Label> titleLabel_;
  std::weak_ptr<plat::Label> descLabel_;
  std::weak_ptr<plat::Label> userCountLabel_;
};
