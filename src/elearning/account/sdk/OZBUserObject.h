#pragma once
// The signed-in user of the account service, kept between runs as a keyed archive in user
// defaults. `isCanModifyPwd` is not archived: a record read back always says NO there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "elearning/account/sdk/OZBDataTransferObject.h"
#include "platform/base/Value.h"

struct OZBUserObject : OZBDataTransferObject {
  std::string className() const override { return "OZBUserObject"; }

  std::int64_t userID = 0;
  std::int64_t avatarObjectID = 0;
  std::optional<std::string> avatarURL;
  bool hasPassword = false;
  std::string userName;
  std::string email;
  std::string mobile;
  std::string idCard;
  std::string securityEmail;
  std::string securityMobile;
  bool isVerifyLoginEmail = false;
  bool securityEmailIsVerify = false;
  plat::Value accountList;  // a list as the service sent it, or null
  bool isCanModifyPwd = false;

  // The user answer's Data ("UserId", "avatarObjectID", "AvatarUrl", ...); texts the service
  // left out, null or blank become "".
  static std::shared_ptr<OZBUserObject> fromUserAnswer(const plat::Value& data);

  // The keyed archive: 13 entries under the field names (all but `isCanModifyPwd`).
  plat::Value archive() const;
  static std::shared_ptr<OZBUserObject> fromArchive(const plat::Value& archive);
};
