/*
 * Describes the learner's last enrolment answer: the audit state, the profile details and the
 * custom values. EnrollInfoLast1 wraps the answer and holds an EnrollInfoLast2 under Data, which
 * groups the other parts. The profile's property table is not written out but generated from
 * fields(), so that one list of rows drives both the declared properties and whatever else walks
 * the rows.
 */
#include "elearning/training/model/EnrollInfoLast.h"

#include <vector>

using appfw::PropertyKind;

const appfw::ActiveClass& UserEnrollInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<UserEnrollInfo>("UserEnrollInfo", &ActiveObject::activeClass(),
                                             {{"AuditOpinion", PropertyKind::Text},
                                              {"Status", PropertyKind::Number},
                                              {"AuditTime", PropertyKind::Text}});
  return cls;
}

const std::array<TraineeExtendInfo::Field, 21>& TraineeExtendInfo::fields() {
  // The number in each row agrees with the codes of EnrollFieldType, but the row's position does
  // not: Tel (2) stands before Mobile (1). Find a row by comparing its number, never by index.
  // There are 21 rows for 20 codes because 16 appears twice, once for DepartmentId and once for
  // DepartmentName; a search by code that stops at the first match gets DepartmentId. A new row
  // also needs a larger array size, here and in the return type.
  static const std::array<Field, 21> table = {{
      {"Tel", 2, "EnrollModel.Tel"},
      {"Mobile", 1, "EnrollModel.Mobile"},
      {"Qq", 3, "EnrollModel.Qq"},
      {"Province", 4, "EnrollModel.Province"},
      {"City", 5, "EnrollModel.City"},
      {"District", 6, "EnrollModel.District"},
      {"Address", 7, "EnrollModel.Address"},
      {"ZipCode", 8, "EnrollModel.ZipCode"},
      {"CensusRegister", 9, "EnrollModel.CensusRegister"},
      {"Nation", 10, "EnrollModel.Nation"},
      {"PoliticalStatus", 11, "EnrollModel.PoliticalStatus"},
      {"BirthDate", 12, "EnrollModel.BirthDate"},
      {"Gender", 13, "EnrollModel.Gender"},
      {"MaritalStatus", 14, "EnrollModel.MaritalStatus"},
      {"Education", 15, "EnrollModel.Education"},
      {"DepartmentId", 16, "EnrollModel.DepartmentId"},
      {"DepartmentName", 16, "EnrollModel.DepartmentName"},
      {"ProfessionalTitle", 17, "EnrollModel.ProfessionalTitle"},
      {"Major", 18, "EnrollModel.Major"},
      {"GraduateSchool", 19, "EnrollModel.GraduateSchool"},
      {"GraduateTime", 20, "EnrollModel.GraduateTime"},
  }};
  return table;
}

const appfw::ActiveClass& TraineeExtendInfo::activeClass() {
  // The lambda runs once, when the static is initialised, and calls fields() first, so the rows
  // exist before any property is declared.
  static const appfw::ActiveClass cls = [] {
    std::vector<appfw::PropertyDecl> properties;
    // DepartmentId is the one number among the rows. The others are declared as text, including
    // the dates and the choices such as Gender.
    for (const auto& field : fields())
      properties.emplace_back(std::string(field.property),
                              field.property == "DepartmentId" ? PropertyKind::Number : PropertyKind::Text);
    // Added separately because fields() has no row for it; code that walks the rows will not come
    // across the custom values.
    properties.emplace_back("CustomValueItem", PropertyKind::List);
    return appfw::ActiveClass::of<TraineeExtendInfo>("TraineeExtendInfo", &ActiveObject::activeClass(),
                                                     std::move(properties));
  }();
  return cls;
}

const appfw::ActiveClass& EnrollInfoLast1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollInfoLast1>("EnrollInfoLast1", &ResponeActiveObject::activeClass(),
                                              {{"Data", PropertyKind::Record, "EnrollInfoLast2"}});
  return cls;
}

const appfw::ActiveClass& EnrollInfoLast2::activeClass() {
  // The names UserEnrollInfo and TraineeExtendInfo must equal those given to activeClass() above,
  // as the nested classes are referred to by text. EnrollCustomInfo is a plain List and names no
  // element class.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EnrollInfoLast2>("EnrollInfoLast2", &ActiveObject::activeClass(),
                                              {{"UserEnroll", PropertyKind::Object, "UserEnrollInfo"},
                                               {"TraineeExtend", PropertyKind::Object, "TraineeExtendInfo"},
                                               {"EnrollCustomInfo", PropertyKind::List}});
  return cls;
}
