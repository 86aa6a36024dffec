#pragma once
// The learner's own evaluation inside the course brief and job answers (their member
// "evaluate"), with the job service's member names as they stand ("crate_time" included). Every
// member may be missing.

#include <string>

#include "appframework/ActiveObject.h"

class EvaluateEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string content() const { return value("content").stringValue(); }
  const plat::Value& star() const { return value("star"); }
  const plat::Value& crate_time() const { return value("crate_time"); }
  const plat::Value& user_id() const { return value("user_id"); }
  std::string user_name() const { return value("user_name").stringValue(); }
  std::string user_logo() const { return value("user_logo").stringValue(); }
};
