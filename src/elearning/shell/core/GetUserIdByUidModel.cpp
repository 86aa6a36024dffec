/*
 * Sends the user check for the configured project, replacing a check still running.
 */
#include "elearning/shell/core/GetUserIdByUidModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void GetUserIdByUidModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void GetUserIdByUidModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam("3", "type");
  // The project id is read at each call and escaped as one segment, so "a/b" becomes "a%2Fb" and
  // adds no path level.
  routine->send_url(
      "v6/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/user/check",
      std::string(kResponseClass));
}
