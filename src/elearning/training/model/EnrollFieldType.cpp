/*
 * Looks up the form control and the profile detail for a field's type code. Both functions read
 * one constant table by position and check the range first, so an unknown code gets an empty
 * result and never reaches the table.
 */
#include "elearning/training/model/EnrollFieldType.h"

#include <array>

namespace EnrollFieldType {

namespace {

struct Entry {
  std::string_view field;
  Kind kind;
};

// The position carries the code: code 16 reads index 15, DepartmentName with a Choice control.
// Rows must therefore stay in code order, and a row inserted in the middle would shift each code
// after it.
constexpr std::array<Entry, kLastCode> kEntries = {{
    {"Mobile", Kind::Text},
    {"Tel", Kind::Text},
    {"Qq", Kind::Text},
    {"Province", Kind::Choice},
    {"City", Kind::Choice},
    {"District", Kind::Choice},
    {"Address", Kind::Text},
    {"ZipCode", Kind::Text},
    {"CensusRegister", Kind::Choice},
    {"Nation", Kind::Choice},
    {"PoliticalStatus", Kind::Choice},
    {"BirthDate", Kind::Date},
    {"Gender", Kind::Choice},
    {"MaritalStatus", Kind::Choice},
    {"Education", Kind::Choice},
    {"DepartmentName", Kind::Choice},
    {"ProfessionalTitle", Kind::Text},
    {"Major", Kind::Text},
    {"GraduateSchool", Kind::Text},
    {"GraduateTime", Kind::Date},
}};

}  // namespace

Kind kindOf(int code) {
  return isKnown(code) ? kEntries[static_cast<std::size_t>(code - kFirstCode)].kind : Kind::None;
}

std::string_view profileField(int code) {
  return isKnown(code) ? kEntries[static_cast<std::size_t>(code - kFirstCode)].field : std::string_view{};
}

}  // namespace EnrollFieldType
