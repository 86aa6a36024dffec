#pragma once
// Maps host-platform user ids to e-learning user ids ("v6/user/getuseridbyuid", POST with
// "openIds" and "solutionCode"). A new call replaces a running one; content is the answer's Data.

#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/GetUserIdFromThirdRespone.h"

class GetUserIdFromThirdModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetUserIdFromThirdRespone";
  static constexpr const char* kDefaultSolutionCode = "uapfortolm";

  std::string modelClassName() const override { return "GetUserIdFromThirdModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  const std::string& openIds() const { return openIds_; }
  void setOpenIds(std::string ids) { openIds_ = std::move(ids); }
  const std::string& solutionCode() const { return solutionCode_; }
  void setSolutionCode(std::string code) { solutionCode_ = std::move(code); }

  // A dictionary (null until a call succeeded).
  const plat::Value& content() const { return content_; }

 private:
  std::string openIds_;
  std::string solutionCode_ = kDefaultSolutionCode;
  plat::Value content_;
};
