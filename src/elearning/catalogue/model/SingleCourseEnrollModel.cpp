/*
 * A PUT goes out for one course, and ApiRoutine keeps the answer for callers to read through
 * response().
 */
#include "elearning/catalogue/model/SingleCourseEnrollModel.h"

#include <string>

#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

void SingleCourseEnrollModel::load() {
  setEntityClassLevel1(kResponseClass);
}

void SingleCourseEnrollModel::getDataBydSingleCourseId(std::int64_t courseId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("PUT");
  // The project id is text and is escaped to stay one path segment; the course id is an integer,
  // so its digits need no escaping.
  routine->send_url("v1/" + plat::percentEscapePathSegment(config->projectId) + "/single_courses/" +
                        std::to_string(courseId) + "/enroll",
                    std::string(kResponseClass));
}

void SingleCourseEnrollModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  // The cast comes first, so an answer of another class does not clear the kept one.
  if (auto response = std::dynamic_pointer_cast<SingleCourseEnrollResponse>(routine->respone()))
    response_ = std::move(response);
}
