/*
 * Declares the properties of the my-learning answers: the overview with its entries, counts and
 * totals, and the page of one group, whose rows are the same MyStudyMainInfoZem entries. Objects
 * nest from an entry to its last course and from there to that course's last resource, each level
 * linked by class name. Beyond the tables, an entry normalises its hours when they are read and
 * turns its status number into a localised text.
 */
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"

#include <array>

#include "elearning/catalogue/model/CatalogueServices.h"

using appfw::PropertyKind;

namespace {

// Text keys by status number, the first for status 1 and the last for status 8, so the order
// carries the meaning: status 5 is "ls_learning" at index 4. The spellings are lookup keys and
// must stay as the localised texts have them. Raising the size without adding a key would leave a
// null pointer at the end, which the range check in getStatusString would let through.
constexpr std::array<const char*, 8> kStatusKeys = {"ls_mylearning_cancel_enroll_complete",
                                                    "ls_my_study_undone",
                                                    "ls_mylearning_cancel_enroll_passed",
                                                    "ls_mylearning_cancel_enroll_failed",
                                                    "ls_learning",
                                                    "ls_mylearning_cancel_comfirm_require",
                                                    "ls_my_study_refrushed",
                                                    "ls_mylearning_cancel_enroll_waiting_to_pay"};

}  // namespace

const appfw::ActiveClass& MyStudyLastResourceZem::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<MyStudyLastResourceZem>(
      "MyStudyLastResourceZem", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number}, {"type", PropertyKind::Text}, {"title", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& MyStudyLastCourseZem::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<MyStudyLastCourseZem>(
      "MyStudyLastCourseZem", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number},
       {"title", PropertyKind::Text},
       {"last_learn_resource", PropertyKind::Object, "MyStudyLastResourceZem"}});
  return cls;
}

const appfw::ActiveClass& MyStudyMainInfoZem::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<MyStudyMainInfoZem>(
      "MyStudyMainInfoZem", &ActiveObject::activeClass(),
      {{"id", PropertyKind::Number},
       {"channel", PropertyKind::Text},
       {"status", PropertyKind::NumberText},
       {"title", PropertyKind::Text},
       {"logo_url", PropertyKind::Text},
       {"pass_hour", PropertyKind::Text},
       {"user_hour", PropertyKind::Text},
       {"last_learn_course", PropertyKind::Object, "MyStudyLastCourseZem"}});
  return cls;
}

// Writes the normalised text back into the object, so reading changes it and the method cannot be
// const. A later read normalises the already normalised text again.
std::string MyStudyMainInfoZem::pass_hour() {
  std::string shown = catalogue::normalisedHours(value("pass_hour").stringValue());
  setValue("pass_hour", plat::Value(shown));
  return shown;
}

std::string MyStudyMainInfoZem::user_hour() {
  std::string shown = catalogue::normalisedHours(value("user_hour").stringValue());
  setValue("user_hour", plat::Value(shown));
  return shown;
}

// Gives an empty text for a missing status and for any number outside the table. With eight keys,
// 1 to 8 pass the check: 8 reads index 7, while 0 and 9 give "". The upper bound follows the size
// of kStatusKeys.
std::string MyStudyMainInfoZem::getStatusString() const {
  const plat::Value& status = value("status");
  if (status.isNull()) return "";
  const auto code = status.integerValue();
  if (code < 1 || code > static_cast<std::int64_t>(kStatusKeys.size())) return "";
  return CatalogueServices::localStringByKey(kStatusKeys[static_cast<std::size_t>(code - 1)]);
}

const appfw::ActiveClass& MyStudyLearnerData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<MyStudyLearnerData>("MyStudyLearnerData", &ActiveObject::activeClass(),
                                                 {{"value_type", PropertyKind::Text},
                                                  {"value", PropertyKind::Text},
                                                  {"days", PropertyKind::Text},
                                                  {"course_count_finished", PropertyKind::Text},
                                                  {"rank_position", PropertyKind::Text}});
  return cls;
}

// The name given here is the text MyStudyMainInfoModel passes as kResponseClass, so the two must
// change together.
const appfw::ActiveClass& MyStudyMainInfoListZem::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<MyStudyMainInfoListZem>("MyStudyMainInfoListZem", &ActiveObject::activeClass(),
                                                     {{"learnings", PropertyKind::List, "MyStudyMainInfoZem"},
                                                      {"checking_count", PropertyKind::NumberText},
                                                      {"to_pay_count", PropertyKind::NumberText},
                                                      {"mine", PropertyKind::Object, "MyStudyLearnerData"}});
  return cls;
}

const appfw::ActiveClass& MyStudyCourseListZem::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<MyStudyCourseListZem>("MyStudyCourseListZem", &ActiveObject::activeClass(),
                                                   {{"items", PropertyKind::List, "MyStudyMainInfoZem"}});
  return cls;
}
