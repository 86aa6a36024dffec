#pragma once
// The answer of an open-course enrolment; enroll_status "success_enroll" means enrolled. The
// audit and payment states are carried as the server sends them.

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class SingleCourseEnrollResponse : public ResponeActiveObject {
 public:
  static constexpr const char* kEnrolled = "success_enroll";

  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string enroll_status() const { return value("enroll_status").stringValue(); }
  std::string audit_status() const { return value("audit_status").stringValue(); }
  std::string pay_status() const { return value("pay_status").stringValue(); }

  // An enrolment answers its one record: a list is no enrolment.
  bool takesAList() const override { return false; }
};
