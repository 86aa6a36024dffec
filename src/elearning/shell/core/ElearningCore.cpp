#include "elearning/shell/core/ElearningCore.h"

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/GetNodeProjectInfoResponse.h"
#include "elearning/shell/core/ProjectVo.h"
#include "elearning/shell/core/RequestActiveObject.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/fromOvrinInfo.h"
#include "usercenter/sdk/UCDelegateObject.h"

void ElearningCore::start() {
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<RequestActiveObject>();
  classes.add<ResponeActiveObject>();
  classes.add<ResponeErrorMsg>();
  classes.add<fromOvrinInfo>();
  classes.add<ProjectVo>();
  classes.add<GetNodeProjectInfoItem>();
  classes.add<GetNodeProjectInfoResponse>();

  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName,
                                                      [] { return AppConfig::serviceAddresses(); });
}
