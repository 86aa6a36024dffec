#pragma once
// The row cells of the rankings and the participants list, with the outlets their hosts fill.
// The hosts dequeue them under the nib names and build them from the component's nib of that
// name when one is registered (its last object, when it is one of these classes), otherwise in
// code with the layout below.
//
// ZUQRankTableViewCell: a learner of a train or project ranking (rank badge and number, avatar,
// name, ranked value).

#include <memory>
#include <string>

#include "elearning/training/views/ZUQExamRankCell.h"
#include "elearning/training/views/ZUQTrainLearnersTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class ZUQRankTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQRankTableViewCell";
  static constexpr double kRowHeight = 56;
  static constexpr double kValueWidth = 60;

  explicit ZUQRankTableViewCell(const std::string& reuseIdentifier = kNibName);
  std::string className() const override { return "ZUQRankTableViewCell"; }

  // A free cell of the table, else one from the nib, else one built in code.
  static std::shared_ptr<ZUQRankTableViewCell> dequeue(plat::TableView& table);

  std::shared_ptr<plat::Label> rankLabel() const { return rankLabel_.lock(); }
  std::shared_ptr<plat::ImageView> rankBackView() const { return rankBackView_.lock(); }
  std::shared_ptr<plat::ImageView> userImage() const { return userImage_.lock(); }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }

  void layoutSubviews() override;

 protected:
  // Lays out the outlets across `width`, the value column ending `valueRight` points from it.
  void layoutOutlets(double width, double valueRight);

 private:
  std::weak_ptr<plat::Label> rankLabel_;
  std::weak_ptr<plat::ImageView> rankBackView_;
  std::weak_ptr<plat::ImageView> userImage_;
  std::weak_ptr<plat::Label> nameLabel_;
  std::weak_ptr<plat::Label> infoLabel_;
};

// The rows of the exam ranking and of the participants are the training views' cells; their
// interface resources are registered on first use when the start-up has not done it.
std::shared_ptr<ZUQExamRankCell> dequeueExamRankCell(plat::TableView& table);
std::shared_ptr<ZUQTrainLearnersTableViewCell> dequeueTrainLearnerCell(plat::TableView& table);
inline constexpr double kTrainLearnerRowHeight = 56;
