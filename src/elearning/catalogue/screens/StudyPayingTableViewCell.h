#pragma once
// A row of an entry waiting for payment, from the interface resource "StudyPayingTableViewCell":
// picture (a train's placeholder differs from that of a course or a job), title, kind of entry,
// the hours the entry needs, an empty bar and the entry's status.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class StudyPayingTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "StudyPayingTableViewCell";
  static constexpr double kHeight = 119;

  std::string className() const override { return "StudyPayingTableViewCell"; }

  static std::shared_ptr<StudyPayingTableViewCell> cellFromNib();
  static void registerNib();

  void setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry);
  const std::shared_ptr<MyStudyMainInfoZem>& info() const { return info_; }

  std::shared_ptr<plat::ImageView> iconImageView() const { return iconImageView_.lock(); }
  std::shared_ptr<plat::Label> titleLB() const { return titleLB_.lock(); }
  std::shared_ptr<plat::Label> typeLB() const { return typeLB_.lock(); }
  std::shared_ptr<JWProgressView> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::Label> progressDescLB() const { return progressDescLB_.lock(); }
  std::shared_ptr<plat::Label> stateLB() const { return stateLB_.lock(); }
  std::shared_ptr<plat::View> seperationView() const { return seperationView_.lock(); }

 private:
  std::shared_ptr<MyStudyMainInfoZem> info_;
  std::weak_ptr<plat::ImageView> iconImageView_;
  std::weak_ptr<plat::Label> titleLB_;
  std::weak_ptr<plat::Label> typeLB_;
  std::weak_ptr<JWProgressView> progressView_;
  std::weak_ptr<plat::Label> progressDescLB_;
  std::weak_ptr<plat::Label> stateLB_;
  std::weak_ptr<plat::View> seperationView_;
};
