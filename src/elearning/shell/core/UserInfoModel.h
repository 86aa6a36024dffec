#pragma once
// The signed-in user's record from the main service ("v1/<project>/user/getuserinfo", POST).
// A new call replaces a running one. The last record is kept per account in the object store
// (class CUser, key MD5("UserInfoModel&<lastLoginAccount>")); a failure changes nothing.

#include <memory>
#include <optional>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/EntityUserInfoData.h"

class UserInfoModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "EntityUserInfoData";

  std::string modelClassName() const override { return "UserInfoModel"; }

  void load() override;
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;
  // Its one request is its first page: one that failed is sent again when the network returns.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;

  // Kept for callers that set it; the call signs with the user centre's credential instead. A
  // sign-out clears it in every model alive, so no copy outlives the sign-in it came from.
  std::optional<std::string> accessToken() const;
  void setAccessToken(std::optional<std::string> token);
  // The sign-out: every model forgets the token it was given.
  static void forgetAccessTokens();

  UserInfoModel();
  ~UserInfoModel() override;
  UserInfoModel(const UserInfoModel&) = delete;
  UserInfoModel& operator=(const UserInfoModel&) = delete;

  const std::shared_ptr<CUser>& userInfo() const { return userInfo_; }

 private:
  std::optional<std::string> accessToken_;
  std::shared_ptr<CUser> userInfo_;
};
