#include "elearning/course/model/UserEvaluateModel.h"

#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/course/model/EvaluationsModel.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"

using appfw::PropertyKind;

const appfw::ActiveClass& UserEvaluateEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<UserEvaluateEntity>(
      "UserEvaluateEntity", &ActiveObject::activeClass(),
      {{"content", PropertyKind::Text}, {"star", PropertyKind::Number}});
  return cls;
}

std::string UserEvaluateModel::bodyOf(const UserEvaluateEntity& evaluation) {
  // Built as a value, so quotes, backslashes and line breaks of the comment stay one JSON string.
  const plat::Value& given = evaluation.star();
  const double star = given.isNull() ? 5 : given.doubleValue();
  const plat::Value number = star == static_cast<double>(static_cast<std::int64_t>(star))
                                 ? plat::Value(static_cast<std::int64_t>(star))
                                 : plat::Value(star);
  return plat::Value::dictionary({{"content", plat::Value(evaluation.content())}, {"star", number}}).toJSON();
}

void UserEvaluateModel::commitUserEvaluation(const UserEvaluateEntity& evaluation, std::int64_t type,
                                             const plat::Value& idNum) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addHeader(plat::Value("application/json"), std::string("Content-Type"));
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("POST");
  routine->setPostBodyString(bodyOf(evaluation));
  routine->send_url("v1/" + course_model::projectSegment() + "/" + EvaluationsModel::pathWord(type) + "/" +
                        course_model::segment(idNum.stringValue()) + "/evaluations",
                    std::string(kResponseClass));
}
