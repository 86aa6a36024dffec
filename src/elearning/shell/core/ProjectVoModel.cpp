/*
 * Loads the configured project's description and passes it to ZUQShareProjectHook, from the cache
 * in loadCache() and from the service in ApiRoutine(). Both paths set projectVo_ first, so the
 * model and the hook hold the same object.
 */
#include "elearning/shell/core/ProjectVoModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/ZUQShareProjectHook.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/net/URLEncoding.h"

void ProjectVoModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void ProjectVoModel::getData() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url("v1/projects/" + plat::percentEscapePathSegment(config->projectId),
                    std::string(kResponseClass));
}

void ProjectVoModel::loadCache() {
  projectVo_ = appfw::ObjectStore::readObject<ProjectVo>(getCacheKey());
  // The result of the read is handed on untested, so it replaces whatever project the hook held
  // before.
  ZUQShareProjectHook::setProjectObj(projectVo_);
}

void ProjectVoModel::saveCache() {
  if (projectVo_) ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(projectVo_, getCacheKey()));
}

void ProjectVoModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  auto project = std::dynamic_pointer_cast<ProjectVo>(routine->respone());
  // An answer of another class ends here, before projectVo_, the hook or the cache is touched.
  if (!project) return;
  projectVo_ = std::move(project);
  ZUQShareProjectHook::setProjectObj(projectVo_);
  saveCache();
}
