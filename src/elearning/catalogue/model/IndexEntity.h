#pragma once
// The learning index as the job service answers it: sections (IndexEntity: "job", "train",
// "other" or "recommend") of courses (IndexCourseEntity) with their resource counts by kind
// (IndexResourceEntity: "1" video, "2" document, "3" exercise). LearningIndexs is the answer, a
// plain data object. The course and resource classes are also the element classes of a job's
// courses and resources.

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class IndexResourceEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string type() const { return value("type").stringValue(); }
  std::string count() const { return value("count").stringValue(); }
};

class IndexCourseEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string type() const { return value("type").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string total_hour() const { return value("total_hour").stringValue(); }
  // Hours as the lists show them (catalogue::normalisedHours); the shown text is kept.
  std::string user_hour();
  // "0" or "1": the two kinds the course choice keeps apart.
  std::string course_type() const { return value("course_type").stringValue(); }
  std::string user_choose_status() const { return value("user_choose_status").stringValue(); }
  std::string user_count() const { return value("user_count").stringValue(); }
  std::optional<EntityList<IndexResourceEntity>> resources() const {
    return entityList<IndexResourceEntity>(value("resources"));
  }
};

class IndexEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string type() const { return value("type").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
  std::optional<EntityList<IndexCourseEntity>> courses() const {
    return entityList<IndexCourseEntity>(value("courses"));
  }
};

class LearningIndexs : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<IndexEntity>> items() const { return entityList<IndexEntity>(value("items")); }
};
