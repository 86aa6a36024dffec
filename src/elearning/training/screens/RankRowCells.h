#pragma once
// The row cells of the rankings and the participants list, with the outlets their hosts fill.
// The hosts dequeue them under the nib names and build them from the component's nib of that
// name when one is registered (its last object, when it is one of these classes), otherwise in
// code with the layout below.
//
// ZUQRankTableViewCell: a learner of a train or project ranking (rank badge and number, avatar,
// name, ranked value). ExamRankRowCell ("ZUQExamRankCell"): a learner of an exam ranking, which
// adds the time used. TrainLearnerRowCell ("ZUQTrainLearnersTableViewCell"): a participant.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class ZUQRankTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQRankTableViewCell";
  static constexpr double kRowHeight = 56;

  explicit ZUQRankTableViewCell(const std::string& reuseIdentifier = kNibName);
  std::string className() const override { return "ZUQRankTableViewCell"; }

  // A free cell of the table, else one from the nib, else one built in code.
  static std::shared_ptr<ZUQRankTableViewCell> dequeue(plat::TableView& table);

  std::shared_ptr<plat::Label> rankLabel() const { return rankLabel_.lock(); }
  std::shared_ptr<plat::ImageView> rankBackView() const { return rankBackView_.lock(); }
  std::shared_ptr<plat::ImageView> userImage() const { return userImage_.lock(); }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }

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

class ExamRankRowCell : public ZUQRankTableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQExamRankCell";

  ExamRankRowCell();
  std::string className() const override { return "ExamRankRowCell"; }

  static std::shared_ptr<ExamRankRowCell> dequeue(plat::TableView& table);

  std::shared_ptr<plat::Label> detailLabel() const { return detailLabel_.lock(); }

 private:
  std::weak_ptr<plat::Label> detailLabel_;
};

class TrainLearnerRowCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "ZUQTrainLearnersTableViewCell";
  static constexpr double kRowHeight = 56;

  TrainLearnerRowCell();
  std::string className() const override { return "TrainLearnerRowCell"; }

  static std::shared_ptr<TrainLearnerRowCell> dequeue(plat::TableView& table);

  std::shared_ptr<plat::ImageView> logoImageView() const { return logoImageView_.lock(); }
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }

 private:
  std::weak_ptr<plat::ImageView> logoImageView_;
  std::weak_ptr<plat::Label> infoLabel_;
};
