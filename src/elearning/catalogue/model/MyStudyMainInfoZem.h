#pragma once
// The learner's my-learning entries as the job service answers them: one entry
// (MyStudyMainInfoZem) with the course and resource last studied in it, the learner's totals
// (MyStudyLearnerData), the overview answer (MyStudyMainInfoListZem) and one group's page
// (MyStudyCourseListZem).

#include <memory>
#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class MyStudyLastResourceZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string type() const { return value("type").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
};

class MyStudyLastCourseZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string title() const { return value("title").stringValue(); }
  std::shared_ptr<MyStudyLastResourceZem> last_learn_resource() const {
    return value("last_learn_resource").as<MyStudyLastResourceZem>();
  }
};

// One learning entry: a job guide ("job"), an open course ("other") or a train ("train").
class MyStudyMainInfoZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The key of the next page and the id of an enrolment to cancel.
  const plat::Value& id() const { return value("id"); }
  std::string channel() const { return value("channel").stringValue(); }
  std::string status() const { return value("status").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }
  // Hours as the lists show them (catalogue::normalisedHours); the shown text is kept.
  std::string pass_hour();
  std::string user_hour();
  std::shared_ptr<MyStudyLastCourseZem> last_learn_course() const {
    return value("last_learn_course").as<MyStudyLastCourseZem>();
  }

  // The localised text of the status 1 to 8; empty for any other status.
  std::string getStatusString() const;
};

// The learner's totals; value_type "minute" counts `value` in minutes, anything else in course
// periods.
class MyStudyLearnerData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string value_type() const { return value("value_type").stringValue(); }
  using ActiveObject::value;
  // The total learnt, in the unit of value_type.
  std::string value() const { return ActiveObject::value("value").stringValue(); }
  std::string days() const { return value("days").stringValue(); }
  std::string course_count_finished() const { return value("course_count_finished").stringValue(); }
  std::string rank_position() const { return value("rank_position").stringValue(); }
};

class MyStudyMainInfoListZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<MyStudyMainInfoZem>> learnings() const {
    return entityList<MyStudyMainInfoZem>(value("learnings"));
  }
  const plat::Value& checking_count() const { return value("checking_count"); }
  const plat::Value& to_pay_count() const { return value("to_pay_count"); }
  std::shared_ptr<MyStudyLearnerData> mine() const { return value("mine").as<MyStudyLearnerData>(); }
};

class MyStudyCourseListZem : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<MyStudyMainInfoZem>> items() const {
    return entityList<MyStudyMainInfoZem>(value("items"));
  }
};
