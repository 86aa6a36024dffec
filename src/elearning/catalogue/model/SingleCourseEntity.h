#pragma once
// Open courses as the job service lists them: a course (SingleCourseEntity) with its resource
// counts by kind, and one page of them with the total of all pages (SingleCourseEntityResponse,
// a plain data object: every answer that maps is valid).

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class SingleCourseResourceEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& type() const { return value("type"); }
  const plat::Value& count() const { return value("count"); }
};

class SingleCourseEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  const plat::Value& total_hour() const { return value("total_hour"); }
  const plat::Value& user_hour() const { return value("user_hour"); }
  const plat::Value& user_count() const { return value("user_count"); }
  std::optional<EntityList<SingleCourseResourceEntity>> resources() const {
    return entityList<SingleCourseResourceEntity>(value("resources"));
  }
};

class SingleCourseEntityResponse : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& count() const { return value("count"); }
  std::optional<EntityList<SingleCourseEntity>> items() const {
    return entityList<SingleCourseEntity>(value("items"));
  }
};
