#pragma once
// The previous-enrolment answer of the main service: EnrollInfoLast1 carries the whole body under
// "Data", EnrollInfoLast2 is made from it. EnrollInfoLast2 also carries what the enrolment form
// saves (its TraineeExtend filled from the form's rows).

#include <array>
#include <memory>
#include <string_view>

#include "elearning/shell/core/ResponeActiveObject.h"

// The review of the last enrolment (nothing reads it).
class UserEnrollInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string AuditOpinion() const { return value("AuditOpinion").stringValue(); }
  const plat::Value& Status() const { return value("Status"); }
  std::string AuditTime() const { return value("AuditTime").stringValue(); }
};

// The learner's personal details. Every detail is a text but DepartmentId (a number) and
// CustomValueItem (a list kept as it came, never sent).
class TraineeExtendInfo : public appfw::ActiveObject {
 public:
  struct Field {
    std::string_view property;
    int code;                  // the enrolment field type that edits it
    std::string_view saveKey;  // the parameter of the enrolment save
  };
  // In declaration order; DepartmentId and DepartmentName share code 16.
  static const std::array<Field, 21>& fields();

  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& DepartmentId() const { return value("DepartmentId"); }
  const plat::Value& CustomValueItem() const { return value("CustomValueItem"); }
};

class EnrollInfoLast1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

class EnrollInfoLast2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<UserEnrollInfo> UserEnroll() const { return value("UserEnroll").as<UserEnrollInfo>(); }
  std::shared_ptr<TraineeExtendInfo> TraineeExtend() const {
    return value("TraineeExtend").as<TraineeExtendInfo>();
  }
  void setTraineeExtend(const std::shared_ptr<TraineeExtendInfo>& extend) {
    setValue("TraineeExtend", extend);
  }
  const plat::Value& EnrollCustomInfo() const { return value("EnrollCustomInfo"); }
};
