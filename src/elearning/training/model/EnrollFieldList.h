#pragma once
// The enrolment field definitions of a train (main service, keys recased): the fixed fields of
// the learner's profile the train asks for, and the custom fields of the project and of the
// train. A field is required when the integer value of its IsRequire text is 1 ("1", " 1",
// "01"); "true", "yes", any other value or none make it optional.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

namespace enrollfield {
// The integer a text starts with (leading blanks and a sign allowed), 0 when there is none.
long long leadingInteger(const std::string& text);
bool isRequired(const plat::Value& isRequire);
}  // namespace enrollfield

class EnrollFieldList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

// The answer's Data; each list keeps the answer's order, a missing list is empty.
class EnrollFieldList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& ProjectOptionalFieldList() const { return value("ProjectOptionalFieldList"); }
  const plat::Value& ProjectCustomRegInfoList() const { return value("ProjectCustomRegInfoList"); }
  const plat::Value& TrainCustomRegInfoList() const { return value("TrainCustomRegInfoList"); }
};

// One fixed field: its type code (see EnrollFieldType), label and required flag.
class ProjectOptionalFieldInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& ProjectFiledType() const { return value("ProjectFiledType"); }
  int typeCode() const { return static_cast<int>(ProjectFiledType().integerValue()); }
  std::string FieldName() const { return value("FieldName").stringValue(); }
  std::string IsRequire() const { return value("IsRequire").stringValue(); }
  bool required() const { return enrollfield::isRequired(value("IsRequire")); }
};

// The fields shared by the project's and the train's custom fields. The id arrives recased as
// "Id" and is kept under `id`; Properties and Sort are stored as received.
class CustomRegInfo : public appfw::ActiveObject {
 public:
  const plat::Value& id() const { return value("id"); }
  const plat::Value& CtrlType() const { return value("CtrlType"); }
  std::string FieldName() const { return value("FieldName").stringValue(); }
  std::string Hint() const { return value("Hint").stringValue(); }
  std::string IsRequire() const { return value("IsRequire").stringValue(); }
  bool required() const { return enrollfield::isRequired(value("IsRequire")); }
  std::string Properties() const { return value("Properties").stringValue(); }
  const plat::Value& Sort() const { return value("Sort"); }

  // Fills the object from an answer's element (nothing for a non-dictionary).
  void fillFromAnswer(const plat::Value& element);
};

class ProjectCustomRegInfo : public CustomRegInfo {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class TrainCustomRegInfo : public CustomRegInfo {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};
