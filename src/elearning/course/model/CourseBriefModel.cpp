/*
 * Loads one course's brief, keeps it in brief_ and mirrors it to the local store. Either public
 * load goes through send, the answer comes back in ApiRoutine, and its fields are copied into
 * brief_ before saveCache writes that object out. loadCache fills brief_ the other way, from the
 * stored copy. courseId is part of both the request path and the cache key, so it must be set
 * before any of these run.
 */
#include "elearning/course/model/CourseBriefModel.h"

#include "appframework/ObjectStore.h"
#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"

using appfw::PropertyKind;

namespace {

// The fields ApiRoutine copies from an answer. A new response field reaches brief_ only if it is
// listed here as well as in the class table.
constexpr const char* kAnswerFields[] = {
    "id",        "title",          "logo_url",           "zuqdescription", "total_hour",
    "user_hour", "enroll_status",  "audit_status",       "pay_status",     "last_learn_resource",
    "resources", "pass_condition", "evaluate_avg_score", "evaluate_count", "evaluate"};
// The fields loadCache restores. audit_status, pay_status and the three evaluate fields are left
// out, so loading the copy does not touch them, although saveCache hands over the whole object.
constexpr const char* kCachedFields[] = {"id",
                                         "title",
                                         "logo_url",
                                         "zuqdescription",
                                         "total_hour",
                                         "user_hour",
                                         "last_learn_resource",
                                         "resources",
                                         "pass_condition",
                                         "enroll_status"};

}  // namespace

const appfw::ActiveClass& CourseBriefLastLearnEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseBriefLastLearnEntity>(
      "CourseBriefLastLearnEntity", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number}, {"title", PropertyKind::Text}, {"type", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& CourseBriefResoucesEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseBriefResoucesEntity>(
      "CourseBriefResoucesEntity", &ActiveObject::activeClass(),
      {{"type", PropertyKind::Number}, {"count", PropertyKind::Number}});
  return cls;
}

// need_exam is declared NumberText because its getter reads it as a string, while total_hour stays
// a plain number.
const appfw::ActiveClass& CourseBriefPassConditionEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseBriefPassConditionEntity>(
      "CourseBriefPassConditionEntity", &ActiveObject::activeClass(),
      {{"total_hour", PropertyKind::Number},
       {"need_exam", PropertyKind::NumberText},
       {"zuqdescription", PropertyKind::Text}});
  return cls;
}

// The nested kinds name their classes by string: evaluate, last_learn_resource and pass_condition
// hold one object each, resources a list of them. Each string must match the name that class
// registers.
const appfw::ActiveClass& CourseBriefRepsonse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseBriefRepsonse>(
      "CourseBriefRepsonse", &ResponeActiveObject::activeClass(),
      {{"id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"logo_url", PropertyKind::Text},
       {"zuqdescription", PropertyKind::Text},
       {"total_hour", PropertyKind::Number},
       {"user_hour", PropertyKind::Number},
       {"enroll_status", PropertyKind::Text},
       {"audit_status", PropertyKind::Text},
       {"pay_status", PropertyKind::Text},
       {"evaluate_avg_score", PropertyKind::Number},
       {"evaluate_count", PropertyKind::Number},
       {"evaluate", PropertyKind::Object, "EvaluateEntity"},
       {"last_learn_resource", PropertyKind::Object, "CourseBriefLastLearnEntity"},
       {"resources", PropertyKind::List, "CourseBriefResoucesEntity"},
       {"pass_condition", PropertyKind::Object, "CourseBriefPassConditionEntity"}});
  return cls;
}

void CourseBriefModel::getDataForSingleCourse() {
  send("single_courses");
}

void CourseBriefModel::getDataForCommon() {
  send("courses");
}

// Both kinds share one response class, so a load of either kind cancels a running load of the
// other. kindWord becomes the path segment between project and course.
void CourseBriefModel::send(const char* kindWord) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  // Host and method apply to this routine alone and have to be set before send_url starts it.
  routine->setHttpBaseUrl(AppConfig::shareInstance()->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(
      "v1/" + course_model::projectSegment() + "/" + kindWord + "/" + course_model::segment(courseId),
      std::string(kResponseClass));
}

std::vector<std::shared_ptr<CourseBriefResoucesEntity>> CourseBriefModel::resources() const {
  return course_model::objectsOf<CourseBriefResoucesEntity>(brief_->value("resources"));
}

// Writes the 0 into brief_ instead of just returning it, which is why the getters using it are not
// const. The value is read again after the write so that the returned reference shows the 0.
const plat::Value& CourseBriefModel::numberOrZero(const char* key) {
  if (brief_->value(key).isNull()) brief_->setValue(key, plat::Value(0));
  return brief_->value(key);
}

// Project and course are joined into the last part: project "7" and course "52" give
// "7CourseBriefModelID52".
std::string CourseBriefModel::getCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(),
                     AppConfig::shareInstance()->projectId + "CourseBriefModelID" + courseId});
}

void CourseBriefModel::loadCache() {
  const auto stored = appfw::ObjectStore::readObject<CourseBriefRepsonse>(getCacheKey());
  // With no stored copy the listed fields are set to null, so values of a previously shown course
  // do not linger in them.
  for (const char* key : kCachedFields)
    brief_->setValue(key, stored ? stored->value(key) : plat::Value());
}

void CourseBriefModel::saveCache() {
  // The outcome goes no further than this macro; callers are not told of a failed write.
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveObject(brief_, getCacheKey()));
}

void CourseBriefModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  // Stops before brief_ is touched when the message is not for this model's routine or the call
  // failed.
  if (!routine || !routine->succeed()) return;
  const auto answer = std::dynamic_pointer_cast<CourseBriefRepsonse>(routine->respone());
  if (!answer) return;
  // Copies every listed field, including those the answer lacks, so an old value is cleared and
  // not mixed with the new brief.
  for (const char* key : kAnswerFields)
    brief_->setValue(key, answer->value(key));
  saveCache();
}
