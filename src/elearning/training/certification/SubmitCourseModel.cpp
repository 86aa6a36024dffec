/*
 * Sends a train's chosen courses to the job service. `load` and `getData` share one response class
 * name, which also marks the running submission that a new one cancels.
 */
#include "elearning/training/certification/SubmitCourseModel.h"

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void SubmitCourseModel::load() {
  setEntityClassLevel1(kResponseClass);
}

std::string SubmitCourseModel::bodyOf(const plat::Value& course) {
  plat::Value body = plat::Value::dictionary();
  // Anything but an array, null included, goes out as an empty "courses" list.
  body.set("courses", course.isArray() ? course : plat::Value::array());
  return body.toJSON();
}

void SubmitCourseModel::getData(const std::string& trainId, const plat::Value& course) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader("application/json", "Content-Type");
  routine->setPostBodyString(bodyOf(course));
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("PUT");
  // Both ids are escaped as path segments, so a slash in one cannot add a path level.
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/trains/" +
                        plat::percentEscapePathSegment(trainId) + "/choose",
                    std::string(kResponseClass));
}
