#pragma once
// A row of the exam ranking, laid out by its interface resource "ZUQExamRankCell" (registered
// by trainingViewsStartup). The host dequeues it by its class name, loads the resource when
// none is free, switches the selection highlight off and fills the outlets. The outlets are not
// owned: the row's view tree holds them.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ZUQExamRankCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQExamRankCell";

  ZUQExamRankCell() : plat::TableViewCell(Style::Default, kNibName) {}
  std::string className() const override { return "ZUQExamRankCell"; }
  void layoutSubviews() override;

  // A new row from the resource (null when it is not registered).
  static std::shared_ptr<ZUQExamRankCell> fromNib();
  // The resource's layout: builds the views and connects the outlets.
  static void registerNib();

  std::shared_ptr<plat::Label> rankLabel() const { return rankLabel_.lock(); }            // the rank number
  std::shared_ptr<plat::ImageView> rankBackView() const { return rankBackView_.lock(); }  // badge behind it
  std::shared_ptr<plat::ImageView> userImage() const { return userImage_.lock(); }        // the avatar
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }            // the name
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }            // the score
  std::shared_ptr<plat::Label> detailLabel() const { return detailLabel_.lock(); }        // the time spent

 private:
  std::weak_ptr<plat::Label> rankLabel_;
  std::weak_ptr<plat::ImageView> rankBackView_;
  std::weak_ptr<plat::ImageView> userImage_;
  std::weak_ptr<plat::Label> nameLabel_;
  std::weak_ptr<plat::Label> infoLabel_;
  std::weak_ptr<plat::Label> detailLabel_;
};
