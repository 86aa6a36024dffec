#pragma once
// Evaluations of a course, train or job as the job service sends them (its own member names):
// one page (EvaluateItemsEntityResponse: the total "count" and the page's "items") of single
// evaluations (EvaluateItemEntity: a 1-5 "star" score and a comment by one learner).

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class EvaluateItemEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string id() const { return value("id").stringValue(); }
  std::string content() const { return value("content").stringValue(); }
  const plat::Value& star() const { return value("star"); }
  std::string create_time() const { return value("create_time").stringValue(); }
  const plat::Value& user_id() const { return value("user_id"); }
  std::string user_name() const { return value("user_name").stringValue(); }
  std::string user_logo() const { return value("user_logo").stringValue(); }
};

class EvaluateItemsEntityResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& count() const { return value("count"); }
  std::vector<std::shared_ptr<EvaluateItemEntity>> items() const;
};
