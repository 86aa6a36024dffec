#pragma once
// The learner's own evaluation of a course (kinds 0 and 1), train (2) or job (3): a 1-5 star
// score and a comment, sent to the job service as a JSON object (POST
// "v1/<project>/<kind word>/<id>/evaluations"). The service's answer is not read: a completed
// exchange is the success. A new submission cancels a running one.

#include <cstdint>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/BaseModel.h"

class UserEvaluateEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string content() const { return value("content").stringValue(); }
  void setContent(std::string content) { setValue("content", plat::Value(std::move(content))); }
  const plat::Value& star() const { return value("star"); }
  void setStar(plat::Value star) { setValue("star", std::move(star)); }
};

class UserEvaluateModel : public BaseModel {
 public:
  // The routine takes this class's calls as done when the exchange is, without mapping.
  static constexpr const char* kResponseClass = "UserEvaluateEntity";

  std::string modelClassName() const override { return "UserEvaluateModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void commitUserEvaluation(const UserEvaluateEntity& evaluation, std::int64_t type,
                            const plat::Value& idNum);
  // The body sent: {"content": text, "star": number}.
  static std::string bodyOf(const UserEvaluateEntity& evaluation);
};
