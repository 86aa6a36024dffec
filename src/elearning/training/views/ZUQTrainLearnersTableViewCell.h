#pragma once
// A row of a train's learner list, laid out by its interface resource
// "ZUQTrainLearnersTableViewCell" (registered by trainingViewsStartup). The host fills the
// outlets, which the row's view tree owns.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ZUQTrainLearnersTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQTrainLearnersTableViewCell";

  ZUQTrainLearnersTableViewCell() : plat::TableViewCell(Style::Default, kNibName) {}
  std::string className() const override { return "ZUQTrainLearnersTableViewCell"; }

  static std::shared_ptr<ZUQTrainLearnersTableViewCell> fromNib();
  static void registerNib();

  std::shared_ptr<plat::ImageView> logoImageView() const { return logoImageView_.lock(); }  // the avatar
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }              // name and id

 private:
  std::weak_ptr<plat::ImageView> logoImageView_;
  std::weak_ptr<plat::Label> infoLabel_;
};
