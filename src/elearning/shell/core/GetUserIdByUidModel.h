#pragma once
// Asks the main service to check the signed-in user ("v6/<project>/user/check", POST, "type" =
// "3"). The answer is not read: callers look only at the call's state. A new call replaces a
// running one.

#include <optional>
#include <string>

#include "elearning/shell/core/BaseModel.h"

class GetUserIdByUidModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetUserIdByUidResponse";

  std::string modelClassName() const override { return "GetUserIdByUidModel"; }

  void load() override;
  void firstPage() override;

  // Set by callers; the call does not send it.
  const std::optional<std::string>& thirdUId() const { return thirdUId_; }
  void setThirdUId(std::optional<std::string> uid) { thirdUId_ = std::move(uid); }

 private:
  std::optional<std::string> thirdUId_;
};
