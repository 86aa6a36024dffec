/*
 * Splits the fixed enrolment fields into two groups in a single pass; the groups share the field
 * objects with the input list and copy none.
 */
#include "elearning/training/model/EnrollFieldGroups.h"

#include "elearning/training/model/EnrollFieldType.h"

EnrollFieldGroups EnrollFieldGroups::from(const Fields& fields) {
  EnrollFieldGroups groups;
  bool locationPlaced = false;
  for (const auto& field : fields) {
    if (!field) continue;
    // Codes 5, 4, 1 in this order place the fields of 5 and 1 and drop the one of 4.
    if (EnrollFieldType::isLocation(field->typeCode())) {
      if (locationPlaced) continue;
      locationPlaced = true;
    }
    (field->required() ? groups.required : groups.optional).push_back(field);
  }
  return groups;
}
