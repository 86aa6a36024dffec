#pragma once
// Maps e-learning user ids back to host-platform ids (POST "v6/user/getuidbyuserid").
// With a list of ids the service wants them, and the account client's access token, in the query
// ("?solutionCode=uapfortolm&accessToken=<token>&userIds=<last id>...&userIds=<first id>", each
// value percent-encoded; the token item is left out while no token is stored) and "userIds" as a
// parameter; without a list, "solutionCode" and "userIds" are parameters. The routine's trace
// leaves the token's value out. Calls are not cancelled by later ones; contentDic is the
// answer's Data.

#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/GetUserIdFromThirdRespone.h"

class GetThirdUidFromUserIdModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetThirdUidFromUserIdRespone";
  static constexpr const char* kDefaultSolutionCode = "uapfortolm";

  std::string modelClassName() const override { return "GetThirdUidFromUserIdModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  // The query part the list gives ("&userIds=<id>" per element, the last element first).
  static std::string idQuery(const plat::Value& userIdsArr);

  // An array of ids (texts or numbers), or null for none.
  const plat::Value& userIdsArr() const { return userIdsArr_; }
  void setUserIdsArr(plat::Value ids) { userIdsArr_ = std::move(ids); }
  const std::string& userIds() const { return userIds_; }
  void setUserIds(std::string ids) { userIds_ = std::move(ids); }
  const std::string& solutionCode() const { return solutionCode_; }
  void setSolutionCode(std::string code) { solutionCode_ = std::move(code); }

  const plat::Value& contentDic() const { return contentDic_; }

 private:
  plat::Value userIdsArr_;
  std::string userIds_;
  std::string solutionCode_ = kDefaultSolutionCode;
  plat::Value contentDic_;
};
