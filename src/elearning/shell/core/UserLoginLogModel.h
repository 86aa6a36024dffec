#pragma once
// Reports a login to a training ("v3/<project>/<targetId>/target/AddUserLoginLog", POST,
// "terminalType" = "2"). Calls are not cancelled by later ones; callers read only the state.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/UserLoginLogResponse.h"

class UserLoginLogModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "UserLoginLogResponse";

  std::string modelClassName() const override { return "UserLoginLogModel"; }

  void load() override;
  void firstPage();

  // The training target (a number).
  const plat::Value& targetId() const { return targetId_; }
  void setTargetId(plat::Value targetId) { targetId_ = std::move(targetId); }

  // Never filled: the answer carries nothing callers use.
  const std::vector<std::shared_ptr<UserLoginLogEntity>>& dataArr() const { return dataArr_; }

 private:
  plat::Value targetId_;
  std::vector<std::shared_ptr<UserLoginLogEntity>> dataArr_;
};
