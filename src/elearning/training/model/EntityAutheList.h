#pragma once
// A learner's certifications from the main service, whose answers arrive recased and wrapped
// under "Data". The course list: EntityAutheList1 carries EntityAutheList2 (the page) of
// EntityAutheList3 rows, one per course. The certifications of one course: EntityCourseAutheList1
// carries EntityCourseAutheList2 rows under "Data".
//
// Both row kinds have the same fields. The recasing turns "id", "course_id" and "authe_id" into
// "Id", "CourseId" and "AutheId" (and "CourseID" into "Courseid"), never into the property names
// ID, CourseID and AutheID; the rows take those spellings too, so the ids reach the screen
// whichever way the server wrote them.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class AutheRowFields : public appfw::ActiveObject {
 public:
  static std::vector<appfw::PropertyDecl> declarations();

  const plat::Value& ID() const { return either({"ID", "Id"}); }
  const plat::Value& CourseID() const { return either({"CourseID", "CourseId", "Courseid"}); }
  std::string Title() const { return value("Title").stringValue(); }
  const plat::Value& AutheID() const { return either({"AutheID", "AutheId", "Autheid"}); }
  const plat::Value& GetCount() const { return value("GetCount"); }
  const plat::Value& MaxCount() const { return value("MaxCount"); }
  std::string Img() const { return value("Img").stringValue(); }
  std::string CourseTitle() const { return value("CourseTitle").stringValue(); }
  const plat::Value& AuthState() const { return value("AuthState"); }
  // Empty while the certification is not achieved.
  std::string Mark() const { return value("Mark").stringValue(); }
  std::string Success() const { return value("Success").stringValue(); }

 private:
  // The first of the spellings that holds a value.
  const plat::Value& either(std::initializer_list<const char*> spellings) const {
    for (const char* name : spellings)
      if (const auto& found = value(name); !found.isNull()) return found;
    return value(*spellings.begin());
  }
};

// One course of the course list: how many of its certifications the learner obtained.
class EntityAutheList3 : public AutheRowFields {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityAutheList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  std::vector<std::shared_ptr<EntityAutheList3>> Items() const;
};

class EntityAutheList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  const plat::Value& Data() const { return value("Data"); }
};

// One certification (badge) of a course.
class EntityCourseAutheList2 : public AutheRowFields {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
};

class EntityCourseAutheList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Detail() const { return value("Detail").stringValue(); }
  std::vector<std::shared_ptr<EntityCourseAutheList2>> Data() const;
};
