/*
 * Declares the properties of a job or train answer and of its pass condition. The getters in the
 * header ask for their values by the names listed here, so a name and its getter must change
 * together. The tables are built on first use and then shared by all instances. One getter,
 * user_count, also writes: it fills in a missing count.
 */
#include "elearning/catalogue/model/JobResponse.h"

using appfw::PropertyKind;

// A function-local static is built once, on the first call, even when several threads arrive
// together; later calls return the same object.
const appfw::ActiveClass& PassEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<PassEntity>("PassEntity", &ActiveObject::activeClass(),
                                         {{"need_exam", PropertyKind::Number},
                                          {"required_hour", PropertyKind::Text},
                                          {"optional_hour", PropertyKind::Text},
                                          {"zuqdescription", PropertyKind::Text}});
  return cls;
}

// Builds on the class of ResponeActiveObject, as JobResponse itself derives from it, whereas
// PassEntity is a plain ActiveObject. Object and List entries also name the class of what they
// hold, which must agree with the type the getter asks for: "pass_condition" names PassEntity and
// is read with as<PassEntity>().
const appfw::ActiveClass& JobResponse::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<JobResponse>("JobResponse", &ResponeActiveObject::activeClass(),
                                          {{"id", PropertyKind::Number},
                                           {"title", PropertyKind::Text},
                                           {"logo_url", PropertyKind::Text},
                                           {"course_count", PropertyKind::Text},
                                           {"exam_count", PropertyKind::Text},
                                           {"enroll_status", PropertyKind::Text},
                                           {"allow_choice", PropertyKind::Text},
                                           {"choice_remark", PropertyKind::Text},
                                           {"optional_hour_type", PropertyKind::Text},
                                           {"evaluate_avg_score", PropertyKind::Number},
                                           {"evaluate_count", PropertyKind::Number},
                                           {"evaluate", PropertyKind::Object, "EvaluateEntity"},
                                           {"total_hour", PropertyKind::Text},
                                           {"user_hour", PropertyKind::Text},
                                           {"user_count", PropertyKind::NumberText},
                                           {"zuqdescription", PropertyKind::Text},
                                           {"pass_condition", PropertyKind::Object, "PassEntity"},
                                           {"resources", PropertyKind::List, "IndexResourceEntity"},
                                           {"current_job", PropertyKind::Object, "CurJobEntity"},
                                           {"courses", PropertyKind::List, "IndexCourseEntity"},
                                           {"last_learn_course", PropertyKind::Object, "LastCourseEntity"},
                                           {"begin_enroll", PropertyKind::Text},
                                           {"end_enroll", PropertyKind::Text},
                                           {"begin_train", PropertyKind::Text},
                                           {"end_train", PropertyKind::Text},
                                           {"introduce", PropertyKind::Text}});
  return cls;
}

// Not const, because a missing count is written back into the object. With no count, the first
// call stores "0" and returns it, and the next call finds that "0" and returns from the first
// line. A count such as "12" is returned as it is.
std::string JobResponse::user_count() {
  if (std::string count = value("user_count").stringValue(); !count.empty()) return count;
  static const std::string kNone = "0";
  setValue("user_count", plat::Value(kNone));
  return kNone;
}
