#pragma once
// The job guide's data objects of the job service (keys as the server sends them, "description"
// read as zuqdescription): a job of the list (JobEntity), the learner's career goal
// (CurJobEntity) with the last course and resource learned in it, and the answers of the job
// list (JobListResponse) and of setting the goal (SetJobResponse).

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class LastResourceEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string type() const { return value("type").stringValue(); }
};

// The last course learned within a goal, train or job.
class LastCourseEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::shared_ptr<LastResourceEntity> last_learn_resource() const {
    return value("last_learn_resource").as<LastResourceEntity>();
  }
};

class CurJobEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::shared_ptr<LastCourseEntity> last_learn_course() const {
    return value("last_learn_course").as<LastCourseEntity>();
  }
};

class JobEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  const plat::Value& course_count() const { return value("course_count"); }
  const plat::Value& exam_count() const { return value("exam_count"); }
  const plat::Value& total_hour() const { return value("total_hour"); }
  // Non-zero: a recommended job.
  const plat::Value& is_top() const { return value("is_top"); }
  const plat::Value& user_count() const { return value("user_count"); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
};

class JobListResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Nothing while the learner has no goal.
  std::shared_ptr<CurJobEntity> current_job() const { return value("current_job").as<CurJobEntity>(); }
  std::optional<EntityList<JobEntity>> jobs() const { return entityList<JobEntity>(value("jobs")); }
};

class SetJobResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CurJobEntity> current_job() const { return value("current_job").as<CurJobEntity>(); }
};
