/*
 * Sends the id mapping in one of two forms, depending on whether a list of ids was set, and keeps
 * the Data of a successful answer.
 */
#include "elearning/shell/core/GetThirdUidFromUserIdModel.h"

#include "elearning/account/sdk/OZBSDK.h"
#include "platform/net/URLEncoding.h"

void GetThirdUidFromUserIdModel::load() {
  setEntityClassLevel1(kResponseClass);
}

// Each id is put in front of what is already there, which reverses the order: "7", "8" gives
// "&userIds=8&userIds=7".
std::string GetThirdUidFromUserIdModel::idQuery(const plat::Value& userIdsArr) {
  std::string query;
  for (const auto& id : userIdsArr.arrayItems())
    query = "&userIds=" + plat::percentEscapeQueryValue(id.stringValue()) + query;
  return query;
}

// Null, not emptiness, picks the form: an empty array still takes the query form, with no ids in
// the address.
void GetThirdUidFromUserIdModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  if (userIdsArr_.isNull()) {
    routine->request()->addParam(solutionCode_, "solutionCode");
    routine->request()->addParam(userIds_, "userIds");
    routine->send_url("v6/user/getuidbyuserid", std::string(kResponseClass));
    return;
  }
  // The service takes the token from the query; it must stay one query value.
  std::string path = "v6/user/getuidbyuserid?solutionCode=uapfortolm";
  if (const auto token = OZBSDK::accessToken())
    path += "&accessToken=" + plat::percentEscapeQueryValue(*token);
  path += idQuery(userIdsArr_);
  routine->request()->addParam(userIds_, "userIds");
  routine->send_url(path, std::string(kResponseClass));
}

// A failed call leaves contentDic_ as it was. As calls may overlap, the answer handled last is the
// one that stands.
void GetThirdUidFromUserIdModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (const auto response = std::dynamic_pointer_cast<GetThirdUidFromUserIdRespone>(routine->respone()))
    contentDic_ = response->Data();
}
