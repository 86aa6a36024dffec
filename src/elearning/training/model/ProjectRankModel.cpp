#include "elearning/training/model/ProjectRankModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

namespace {

std::string projectPath() {
  return "v1/projects/" + plat::percentEscapePathSegment(AppConfig::shareInstance()->projectId);
}

}  // namespace

void ProjectRankModel::getProjectData(const std::string& rankType, const std::string& offset) {
  send(projectPath() + "/ranks", offset, "20", rankType);
}

void ProjectRankModel::getTrainData(const std::string& /*rankType*/, const std::string& offset,
                                    const std::string& trainId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  send(projectPath() + "/trains/" + plat::percentEscapePathSegment(trainId) + "/ranks", offset, "10", "7ds");
}

void ProjectRankModel::send(const std::string& path, const std::string& offset, const char* limit,
                            const std::string& rankType) {
  offset_ = offset;
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(offset, "$offset");
  routine->request()->addParam(limit, "$limit");
  routine->request()->addParam(rankType, "rank_type");
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(path, entityClassLevel1());
}

void ProjectRankModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<ProjectRankZem>(routine->respone());
  if (!answer) return;
  count_ = answer->count();
  items_ = answer->items();
  value_type_ = answer->value_type();
  update_time_ = answer->update_time();
  mine_ = answer->mine();
}
