/*
 * Sends the login report for one train unless the object store already holds a marker with today's
 * date. firstPage does the whole job in order: it builds day and key, compares the marker, queues
 * the routine, then saves the new marker.
 */
#include "elearning/shell/core/AddLoginInfoModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/shell/core/AddLoginInfoResponse.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/CommonData.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/DateFormatter.h"
#include "platform/net/URLEncoding.h"

void AddLoginInfoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

std::string AddLoginInfoModel::today() {
  plat::DateFormatter formatter("yyyyMMdd");
  formatter.setLocaleIdentifier("en_US_POSIX");
  return formatter.stringFromDate(plat::Date::now());
}

// For user 42 and train "7" the key is "42aaa7"; with no user, kNoAccountText takes the number's
// place.
std::string AddLoginInfoModel::markerKey() const {
  const auto user = OZBSDK::userInfo();
  return (user ? std::to_string(user->userID) : std::string(CommonData::kNoAccountText)) + "aaa" + trainId_;
}

void AddLoginInfoModel::firstPage() {
  // Read once, so the day compared and the day stored agree even if midnight passes in between.
  const std::string day = today();
  const std::string key = markerKey();
  const auto marker = appfw::ObjectStore::readObject<AddLoginInfoResponse>(key);
  if (marker && marker->result() == day) return;

  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  // The leading "::" is needed because the inherited method ApiRoutine hides the class name here.
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam("2", "terminalType");
  routine->send_url("v3/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
                        plat::percentEscapePathSegment(trainId_) + "/target/AddUserLoginLog",
                    std::string(kResponseClass));

  auto sent = std::make_shared<AddLoginInfoResponse>();
  sent->setResult(day);
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(sent, key));
}
