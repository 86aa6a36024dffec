#pragma once
// The detail of one job or one train (the job service answers both in one shape), with its pass
// condition and the learner's own evaluation.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/catalogue/model/IndexEntity.h"
#include "elearning/catalogue/model/JobEntity.h"
#include "elearning/course/model/EvaluateEntity.h"
#include "elearning/shell/core/ResponeActiveObject.h"

// The learner's own evaluation of a course, train or job.
class PassEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& need_exam() const { return value("need_exam"); }
  std::string required_hour() const { return value("required_hour").stringValue(); }
  std::string optional_hour() const { return value("optional_hour").stringValue(); }
  // The pass condition in words; empty when none is stated.
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
};

class JobResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  std::string course_count() const { return value("course_count").stringValue(); }
  // Below 1: no exams.
  std::string exam_count() const { return value("exam_count").stringValue(); }
  std::string enroll_status() const { return value("enroll_status").stringValue(); }
  std::string allow_choice() const { return value("allow_choice").stringValue(); }
  std::string choice_remark() const { return value("choice_remark").stringValue(); }
  std::string optional_hour_type() const { return value("optional_hour_type").stringValue(); }
  // Absent or 0: no score.
  const plat::Value& evaluate_avg_score() const { return value("evaluate_avg_score"); }
  const plat::Value& evaluate_count() const { return value("evaluate_count"); }
  // Nothing while the learner has not evaluated.
  std::shared_ptr<EvaluateEntity> evaluate() const { return value("evaluate").as<EvaluateEntity>(); }
  std::string total_hour() const { return value("total_hour").stringValue(); }
  std::string user_hour() const { return value("user_hour").stringValue(); }
  // Never empty: an absent or empty count is stored and answered as "0".
  std::string user_count();
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
  std::shared_ptr<PassEntity> pass_condition() const { return value("pass_condition").as<PassEntity>(); }
  std::optional<EntityList<IndexResourceEntity>> resources() const {
    return entityList<IndexResourceEntity>(value("resources"));
  }
  std::shared_ptr<CurJobEntity> current_job() const { return value("current_job").as<CurJobEntity>(); }
  std::optional<EntityList<IndexCourseEntity>> courses() const {
    return entityList<IndexCourseEntity>(value("courses"));
  }
  std::shared_ptr<LastCourseEntity> last_learn_course() const {
    return value("last_learn_course").as<LastCourseEntity>();
  }
  std::string begin_enroll() const { return value("begin_enroll").stringValue(); }
  std::string end_enroll() const { return value("end_enroll").stringValue(); }
  std::string begin_train() const { return value("begin_train").stringValue(); }
  std::string end_train() const { return value("end_train").stringValue(); }
  // The introduction of a train.
  std::string introduce() const { return value("introduce").stringValue(); }
};
