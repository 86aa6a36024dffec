#include "social/me/sdk/MeADService.h"

#include "foundation/ZXULog.h"
#include "net/ModelRecords.h"
#include "social/me/sdk/MeDaos.h"
#include "social/me/sdk/MeServiceManager.h"

void MeADService::getADListWithName(const std::string& name, Success success, MeFailure failure) {
  auto dao = MePageRestAdaptDao::initVXRRestDaoWithResouceURI(MeServiceManager::meApiHost() + "ads/${name}");
  dao->getAsynchronous(
      plat::Value::dictionary({{"name", name}}), model_records::fieldsOf<MeAdSimpleList>(AnswerRoot::Object),
      [success](const plat::Value& answer) {
        if (success) success(me_json::one<MeAdSimpleList>(answer));
      },
      [failure](const plat::Error& error) {
        ZXU_LOG_ERROR("get ad list error {}", error.localizedDescription());
        if (failure) failure(error);
      });
}
