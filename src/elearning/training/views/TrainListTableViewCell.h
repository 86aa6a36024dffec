#pragma once
// One train in a list (the train list, the global search, the search results of one kind), laid
// out by its interface resource "TrainListTableViewCell" (registered by trainingViewsStartup):
// picture, title, description, learner and course counts, a thin line along the bottom. The
// users dequeue it with "KTrainListTableViewCell" and fill the outlets. The outlets are not owned:
// the cell's view tree holds them.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TrainListTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "TrainListTableViewCell";
  static constexpr const char* kReuseIdentifier = "KTrainListTableViewCell";
  static constexpr double kHeight = 104;

  TrainListTableViewCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {}
  std::string className() const override { return "TrainListTableViewCell"; }

  // A new cell from the resource (null when it is not registered); the identifier is not used.
  static std::shared_ptr<TrainListTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

  std::shared_ptr<plat::ImageView> trainImage() const { return trainImage_.lock(); }
  std::shared_ptr<plat::Label> trainTitle() const { return trainTitle_.lock(); }
  std::shared_ptr<plat::Label> trainInfo() const { return trainInfo_.lock(); }
  std::shared_ptr<plat::Label> userCount() const { return userCount_.lock(); }
  std::shared_ptr<plat::Label> courseNum() const { return courseNum_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> trainImage_;
  std::weak_ptr<plat::Label> trainTitle_;
  std::weak_ptr<plat::Label> trainInfo_;
  std::weak_ptr<plat::Label> userCount_;
  std::weak_ptr<plat::Label> courseNum_;
};
