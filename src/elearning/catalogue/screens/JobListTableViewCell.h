#pragma once
// One job in a list, from the interface resource "JobListTableViewCell" of the component bundle:
// picture, title, description, learner count and course count. The search screens fill it (the
// job list builds its rows itself).

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class JobListTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "JobListTableViewCell";
  static constexpr const char* kReuseIdentifier = "KJobListTableViewCell";
  static constexpr double kHeight = 103.5;

  JobListTableViewCell();
  std::string className() const override { return "JobListTableViewCell"; }

  // The last top-level object of the interface resource; the identifier is not used (the
  // resource's cell has its own). Nothing when the resource is not registered.
  static std::shared_ptr<JobListTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

  std::shared_ptr<plat::ImageView> jobImage() const { return jobImage_.lock(); }
  std::shared_ptr<plat::Label> jobTitle() const { return jobTitle_.lock(); }
  std::shared_ptr<plat::Label> jobInfo() const { return jobInfo_.lock(); }
  std::shared_ptr<plat::Label> userCount() const { return userCount_.lock(); }
  std::shared_ptr<plat::Label> courseNum() const { return courseNum_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> jobImage_;
  std::weak_ptr<plat::Label> jobTitle_;
  std::weak_ptr<plat::Label> jobInfo_;
  std::weak_ptr<plat::Label> userCount_;
  std::weak_ptr<plat::Label> courseNum_;
};
