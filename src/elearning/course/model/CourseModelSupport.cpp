#include "elearning/course/model/CourseModelSupport.h"

#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "platform/net/URLEncoding.h"

namespace course_model {

std::string segment(std::string_view text) {
  return plat::percentEscapePathSegment(text);
}

std::string segment(std::int64_t number) {
  return std::to_string(number);
}

std::string projectSegment() {
  return segment(AppConfig::shareInstance()->projectId);
}

void sendProgressCall(const std::shared_ptr<appfw::MessageResponder>& responder, std::int64_t targetId,
                      const std::string& responseClass) {
  auto routine = ApiRoutine::create(responder);
  routine->send_url("v3/" + projectSegment() + "/" + segment(targetId) + "/target/get", responseClass);
}

void sendCatalogAllCall(const std::shared_ptr<appfw::MessageResponder>& responder, std::int64_t targetId,
                        std::int64_t courseId, const std::string& responseClass) {
  auto routine = ApiRoutine::create(responder);
  auto& request = *routine->request();
  request.addParam("1", "videoType");
  request.addParam("1", "videoQuality");
  request.addParam("1", "documentType");
  request.addParam("3", "depth");
  routine->send_url(
      "v6/" + projectSegment() + "/" + segment(targetId) + "/" + segment(courseId) + "/catalog/catalogall",
      responseClass);
}

void addLearner(RequestActiveObject& request, const std::string& userId, const std::string& thirdId) {
  if (!userId.empty())
    request.addParam(userId, "queryUserid");
  else if (!thirdId.empty())
    request.addParam(thirdId, "uid");
}

std::string learnerKeyPart(const std::string& userId, const std::string& thirdId) {
  if (!userId.empty()) return "queryUserid=" + userId;
  if (!thirdId.empty()) return "uid=" + thirdId;
  return "";
}

}  // namespace course_model
