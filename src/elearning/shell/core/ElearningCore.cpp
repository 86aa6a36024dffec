/*
 * Makes the core's data classes known to the framework and ties the module's service addresses to
 * the user centre's request signing. Each class registered here brings its own property table
 * through activeClass(), and the models' response class names are looked up against this registry.
 */
#include "elearning/shell/core/ElearningCore.h"

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/AddLoginInfoResponse.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ContinueStudyInfo.h"
#include "elearning/shell/core/EntityMappingData.h"
#include "elearning/shell/core/EntityOZBAccountSyntonaeData.h"
#include "elearning/shell/core/EntityUserInfoData.h"
#include "elearning/shell/core/GetNodeProjectInfoResponse.h"
#include "elearning/shell/core/GetUserIdFromThirdRespone.h"
#include "elearning/shell/core/ProjectVo.h"
#include "elearning/shell/core/RequestActiveObject.h"
#include "elearning/shell/core/ResponeErrorMsg.h"
#include "elearning/shell/core/UserLoginLogResponse.h"
#include "elearning/shell/core/ZUQGetImImageIdResponse.h"
#include "elearning/shell/core/fromOvrinInfo.h"
#include "usercenter/sdk/UCDelegateObject.h"

void ElearningCore::start() {
  // The registry is shared by the whole process. Classes that occur only inside another answer are
  // registered as well: CUser, for example, is the Data of EntityUserInfoData and is named there
  // by text, so a new nested class needs its own line here just like a new response class.
  auto& classes = appfw::ActiveClassRegistry::shared();
  classes.add<RequestActiveObject>();
  classes.add<ResponeActiveObject>();
  classes.add<ResponeErrorMsg>();
  classes.add<fromOvrinInfo>();
  classes.add<ProjectVo>();
  classes.add<GetNodeProjectInfoItem>();
  classes.add<GetNodeProjectInfoResponse>();
  classes.add<ContinueStudyInfo>();
  classes.add<CUser>();
  classes.add<EntityUserInfoData>();
  classes.add<CTraineeBase>();
  classes.add<EntityTraineeBase>();
  classes.add<EntityOZBAccountSyntonaeData>();
  classes.add<GetUserIdFromThirdRespone>();
  classes.add<GetThirdUidFromUserIdRespone>();
  classes.add<UserLoginLogEntity>();
  classes.add<UserLoginLogResponse>();
  classes.add<MappingDataInfo>();
  classes.add<EntityMappingData>();
  classes.add<AddLoginInfoResponse>();
  classes.add<ZUQGetImImageIdResponse>();

  // Hands over a function rather than a list, so the addresses are read from AppConfig whenever it
  // is called and a configuration changed after start-up still counts.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName,
                                                      [] { return AppConfig::serviceAddresses(); });
}
