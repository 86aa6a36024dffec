#include "elearning/account/sdk/OZBUserObject.h"

#include "elearning/account/sdk/OZBSDK.h"
#include "platform/files/KeyedArchive.h"

std::shared_ptr<OZBUserObject> OZBUserObject::fromUserAnswer(const plat::Value& data) {
  auto user = std::make_shared<OZBUserObject>();
  user->userID = data["UserId"].integerValue();
  user->avatarObjectID = data["avatarObjectID"].integerValue();
  if (const auto* url = data["AvatarUrl"].asString()) user->avatarURL = *url;
  user->hasPassword = data["HasPassword"].boolValue();
  user->userName = OZBSDK::retString(data["UserName"]);
  user->email = OZBSDK::retString(data["Email"]);
  user->mobile = OZBSDK::retString(data["Mobile"]);
  user->idCard = OZBSDK::retString(data["IDCard"]);
  user->securityEmail = OZBSDK::retString(data["SecurityEmail"]);
  user->securityMobile = OZBSDK::retString(data["SecurityMobile"]);
  user->isVerifyLoginEmail = data["IsVerifyLoginEmail"].boolValue();
  user->securityEmailIsVerify = data["SecurityEmailIsVerify"].boolValue();
  user->accountList = data["AccountList"];
  user->isCanModifyPwd = data["IsCanModifyPwd"].boolValue();
  return user;
}

plat::Value OZBUserObject::archive() const {
  plat::KeyedArchiver coder;
  coder.encodeObject(plat::Value(static_cast<long long>(userID)), "userID");
  coder.encodeObject(plat::Value(static_cast<long long>(avatarObjectID)), "avatarObjectID");
  if (avatarURL) coder.encodeObject(*avatarURL, "avatarURL");
  coder.encodeBool(hasPassword, "hasPassword");
  coder.encodeObject(userName, "userName");
  coder.encodeObject(email, "email");
  coder.encodeObject(mobile, "mobile");
  coder.encodeObject(idCard, "idCard");
  coder.encodeObject(securityEmail, "securityEmail");
  coder.encodeObject(securityMobile, "securityMobile");
  coder.encodeBool(isVerifyLoginEmail, "isVerifyLoginEmail");
  coder.encodeBool(securityEmailIsVerify, "securityEmailIsVerify");
  // A list holding what no property list can (a null) is not kept rather than failing the
  // whole record.
  if (accountList.isArray()) {
    plat::Error unstorable;
    (void)accountList.toPropertyList(&unstorable);
    if (unstorable.empty()) coder.encodeObject(accountList, "accountList");
  }
  return coder.archive();
}

std::shared_ptr<OZBUserObject> OZBUserObject::fromArchive(const plat::Value& archive) {
  const plat::KeyedUnarchiver decoder(archive);
  auto user = std::make_shared<OZBUserObject>();
  user->userID = decoder.decodeObjectForKey("userID").integerValue();
  user->avatarObjectID = decoder.decodeObjectForKey("avatarObjectID").integerValue();
  user->avatarURL = decoder.decodeStringForKey("avatarURL");
  user->hasPassword = decoder.decodeBoolForKey("hasPassword");
  user->userName = decoder.decodeStringForKey("userName").value_or("");
  user->email = decoder.decodeStringForKey("email").value_or("");
  user->mobile = decoder.decodeStringForKey("mobile").value_or("");
  user->idCard = decoder.decodeStringForKey("idCard").value_or("");
  user->securityEmail = decoder.decodeStringForKey("securityEmail").value_or("");
  user->securityMobile = decoder.decodeStringForKey("securityMobile").value_or("");
  user->isVerifyLoginEmail = decoder.decodeBoolForKey("isVerifyLoginEmail");
  user->securityEmailIsVerify = decoder.decodeBoolForKey("securityEmailIsVerify");
  user->accountList = decoder.decodeObjectForKey("accountList");
  return user;
}
