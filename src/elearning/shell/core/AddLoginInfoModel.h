#pragma once
// Reports a user's login to a train at most once a day: the report ("v3/<project>/<trainId>/
// target/AddUserLoginLog", POST, "terminalType" = "2") goes only when the object store (class
// AddLoginInfoResponse, key "<account user id>aaa<trainId>") holds no marker of today's local
// date ("yyyyMMdd"); the marker is stored as the report leaves, whatever its outcome, so a failed
// report is not retried the same day. A new report replaces a running one.

#include <string>

#include "elearning/shell/core/BaseModel.h"

class AddLoginInfoModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "AddLoginInfoResponse";

  std::string modelClassName() const override { return "AddLoginInfoModel"; }

  void load() override;
  void firstPage() override;

  // The marker key of the signed-in account client user and this train.
  std::string markerKey() const;
  // Today's local calendar date, "yyyyMMdd".
  static std::string today();

  const std::string& trainId() const { return trainId_; }
  void setTrainId(std::string trainId) { trainId_ = std::move(trainId); }

 private:
  std::string trainId_;
};
