/*
 * Sends a like or play count for a video and keeps the answer's "Result". The subclasses supply
 * the response class name and last path step; load() must register that name before send() passes
 * it on as the entity class.
 */
#include "elearning/video/service/AddVideoCountModel.h"

#include "elearning/questions/service/ZUQServicePath.h"
#include "elearning/shell/core/AppConfig.h"

void AddVideoCountModel::load() {
  setEntityClassLevel1(responseClass_);
}

void AddVideoCountModel::send(std::int64_t targetId, std::int64_t courseId, const std::string& videoId) {
  ::ApiRoutine::cancel_ByClassName(std::string(responseClass_));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(videoId, "videoId");
  routine->send_url("v6/" + ZUQServicePath::segment(AppConfig::shareInstance()->projectId) + "/" +
                        std::to_string(targetId) + "/" + std::to_string(courseId) + "/Course/" + operation_,
                    entityClassLevel1());
}

void AddVideoCountModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // Another model's message or a failed call leaves the earlier result_ untouched.
  if (!routine || !routine->succeed()) return;
  if (const auto response = routine->respone()) result_ = response->value("Result");
}
