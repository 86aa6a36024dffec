#pragma once
// A row of the groups waiting for approval or for payment on the my-learning screen, from the
// interface resource "PendingAuditTableViewCell": picture, title, kind of entry, the hours the
// entry needs, an empty bar and the entry's status.

#include <memory>
#include <string>

#include "elearning/catalogue/screens/AwaitingEntryTableViewCell.h"

class PendingAuditTableViewCell : public AwaitingEntryTableViewCell {
 public:
  static constexpr const char* kNibName = "PendingAuditTableViewCell";
  static constexpr const char* kApprovalReuseIdentifier = "studyPendingAuditTableViewCellFinishIndentifyCell";
  static constexpr const char* kPaymentReuseIdentifier = "studypayingAuditTableViewCellFinishIndentify";
  static constexpr double kHeight = 100;

  std::string className() const override { return "PendingAuditTableViewCell"; }

  static std::shared_ptr<PendingAuditTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

 private:
  std::string placeholderFor(const MyStudyMainInfoZem&) const override { return "Elearning_default_course"; }
};
