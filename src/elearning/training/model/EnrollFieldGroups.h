#pragma once
// The required and optional groups of the enrolment form, formed from the fixed fields in the
// answer's order: the first of the location fields (codes 4, 5, 6) stands for the location row
// in the group its own flag gives, every later one is skipped; every other field goes to the
// group its flag gives. Custom fields are never placed. With no required field the enrolment is
// submitted at once without form data.

#include <memory>
#include <vector>

#include "elearning/training/model/EnrollFieldList.h"

struct EnrollFieldGroups {
  using Fields = std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>;

  Fields required;
  Fields optional;

  static EnrollFieldGroups from(const Fields& fields);
  bool submitsAtOnce() const { return required.empty(); }
};
