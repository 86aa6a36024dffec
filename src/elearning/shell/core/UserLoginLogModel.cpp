/*
 * Sends a login report for one training. The address is built from targetId_ at the moment of the
 * call, so setTargetId() must come before firstPage(); a later change does not affect a report
 * already sent.
 */
#include "elearning/shell/core/UserLoginLogModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void UserLoginLogModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void UserLoginLogModel::firstPage() {
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam("2", "terminalType");
  routine->send_url("v3/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId) + "/" +
                        plat::percentEscapePathSegment(targetId_.stringValue()) + "/target/AddUserLoginLog",
                    std::string(kResponseClass));
}
