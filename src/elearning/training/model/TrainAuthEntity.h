#pragma once
// One train of the job service's train search, and the search answer: a page of trains under
// "items" and the number of matching trains over all pages under "count".

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class TrainAuthEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  const plat::Value& resources() const { return value("resources"); }
  // 0 for an ordinary train, any other value for a recommended one.
  const plat::Value& is_top() const { return value("is_top"); }
  const plat::Value& user_count() const { return value("user_count"); }
  const plat::Value& course_count() const { return value("course_count"); }
};

class TrainAuthListResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<TrainAuthEntity>> items() const;
  std::string count() const { return value("count").stringValue(); }
};
