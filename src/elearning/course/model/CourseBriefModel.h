#pragma once
// The brief of one course from the job service: hours, enrolment, audit and payment states, the
// evaluation summary, the resource counts, the pass condition and the last learned resource.
// GET "v1/<project>/single_courses/<id>" for an open course, "v1/<project>/courses/<id>" for a
// course of a study target; a new brief load cancels the running one. The answer keeps the
// service's member names ("description" arrives as "zuqdescription"). The last brief is kept in
// the per-account local copy (account, project and course in its key); a failed call changes
// neither.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/course/model/EvaluateEntity.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CourseBriefLastLearnEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  const plat::Value& type() const { return value("type"); }
};

class CourseBriefResoucesEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  const plat::Value& type() const { return value("type"); }
  const plat::Value& count() const { return value("count"); }
};

class CourseBriefPassConditionEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  const plat::Value& total_hour() const { return value("total_hour"); }
  std::string need_exam() const { return value("need_exam").stringValue(); }
  std::string zuqdescription() const { return value("zuqdescription").stringValue(); }
};

class CourseBriefRepsonse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class CourseBriefModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "CourseBriefRepsonse";

  std::string modelClassName() const override { return "CourseBriefModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }
  // The screens load the brief by one of the two kinds.
  void firstPage() override {}
  void getDataForSingleCourse();
  void getDataForCommon();

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;
  void ApiRoutine(appfw::Message& message) override;
  // Its one request reads the brief: one that failed is sent again when the network returns.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

  std::string courseId;

  const plat::Value& id() const { return brief_->value("id"); }
  std::string title() const { return brief_->value("title").stringValue(); }
  std::string logo_url() const { return brief_->value("logo_url").stringValue(); }
  std::string zuqdescription() const { return brief_->value("zuqdescription").stringValue(); }
  // Whether a description text came at all (an empty one came).
  bool hasDescription() const { return brief_->value("zuqdescription").isString(); }
  std::string enroll_status() const { return brief_->value("enroll_status").stringValue(); }
  std::string audit_status() const { return brief_->value("audit_status").stringValue(); }
  std::string pay_status() const { return brief_->value("pay_status").stringValue(); }
  // Absent numbers read 0 (and are 0 from then on).
  const plat::Value& total_hour() { return numberOrZero("total_hour"); }
  const plat::Value& user_hour() { return numberOrZero("user_hour"); }
  const plat::Value& evaluate_avg_score() { return numberOrZero("evaluate_avg_score"); }
  const plat::Value& evaluate_count() { return numberOrZero("evaluate_count"); }
  std::shared_ptr<EvaluateEntity> evaluate() const { return brief_->value("evaluate").as<EvaluateEntity>(); }
  std::shared_ptr<CourseBriefLastLearnEntity> last_learn_resource() const {
    return brief_->value("last_learn_resource").as<CourseBriefLastLearnEntity>();
  }
  std::shared_ptr<CourseBriefPassConditionEntity> pass_condition() const {
    return brief_->value("pass_condition").as<CourseBriefPassConditionEntity>();
  }
  std::vector<std::shared_ptr<CourseBriefResoucesEntity>> resources() const;
  // Whether the list was given at all (an empty list is given).
  bool hasResources() const { return !brief_->value("resources").isNull(); }

 private:
  void send(const char* kindWord);
  const plat::Value& numberOrZero(const char* key);

  // The model's copy of the brief's fields, under the service's names.
  std::shared_ptr<CourseBriefRepsonse> brief_ = std::make_shared<CourseBriefRepsonse>();
};
