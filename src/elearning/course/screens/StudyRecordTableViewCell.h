#pragma once
// One resource on the study record's timeline: a dot on the line (finished or not), the title, the
// state, the completion or last-study date and the medal icon. A resource is finished when its
// medal's certification state is 1, or, without a medal, when its study state is finished (3).

#include <memory>

#include "elearning/course/model/StudyRecordEntity.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class StudyRecordTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "myStuRecordTableViewCell";
  static constexpr double kHeight = 62;
  // The wrapped server time that stands for no date.
  static constexpr const char* kNoDate = "/Date(43200000)/";
  // The study state of a finished resource (1 not yet studied, 2 being studied).
  static constexpr std::int64_t kStatusFinished = 3;

  explicit StudyRecordTableViewCell(std::string reuseIdentifier = kReuseIdentifier);
  std::string className() const override { return "StudyRecordTableViewCell"; }

  static bool isFinished(const StudyResourceRecordEntity& resource);
  void fillData(const StudyResourceRecordEntity& resource);

  const std::shared_ptr<plat::ImageView>& imageVertical() const { return imageVertical_; }
  const std::shared_ptr<plat::ImageView>& imageStatu() const { return imageStatu_; }
  const std::shared_ptr<plat::Label>& titleLab() const { return titleLab_; }
  const std::shared_ptr<plat::Label>& statuLab() const { return statuLab_; }
  const std::shared_ptr<plat::Label>& dateLab() const { return dateLab_; }
  const std::shared_ptr<plat::ImageView>& imageHuiZhang() const { return imageHuiZhang_; }
  const std::shared_ptr<plat::View>& imageSpec() const { return imageSpec_; }

 private:
  std::shared_ptr<plat::ImageView> imageVertical_;
  std::shared_ptr<plat::ImageView> imageStatu_;
  std::shared_ptr<plat::Label> titleLab_;
  std::shared_ptr<plat::Label> statuLab_;
  std::shared_ptr<plat::Label> dateLab_;
  std::shared_ptr<plat::ImageView> imageHuiZhang_;
  std::shared_ptr<plat::View> imageSpec_;
};
