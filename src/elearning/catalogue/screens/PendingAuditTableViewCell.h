#pragma once
// A row of the groups waiting for approval or for payment on the my-learning screen, from the
// interface resource "PendingAuditTableViewCell": picture, title, kind of entry, the hours the
// entry needs, an empty bar and the entry's status.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class PendingAuditTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "PendingAuditTableViewCell";
  static constexpr const char* kApprovalReuseIdentifier = "studyPendingAuditTableViewCellFinishIndentifyCell";
  static constexpr const char* kPaymentReuseIdentifier = "studypayingAuditTableViewCellFinishIndentify";
  static constexpr double kHeight = 100;

  std::string className() const override { return "PendingAuditTableViewCell"; }

  static std::shared_ptr<PendingAuditTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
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
