/*
 * Gives typed access to a question-list answer whose fields are held by name in the framework's
 * base objects. Control enters at EntityQAList1::Data(), goes on to the page object and from there
 * to its questions and month counts. Number fields are handed out as plat::Value references, text
 * fields as string copies.
 */
#pragma once
// The question list: the answer (recased, under Data) holds the total, this page's questions and
// the questions per month.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

// One question.
class EntityQAList3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  // Lets code that holds only a base reference reach the descriptor of the actual class; a
  // subclass without this override would report its parent's properties.
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& CatalogId() const { return value("CatalogId"); }
  const plat::Value& CourseId() const { return value("CourseId"); }
  std::string TraineeLogo() const { return value("TraineeLogo").stringValue(); }
  std::string CreateTime() const { return value("CreateTime").stringValue(); }
  std::string CatalogTitle() const { return value("CatalogTitle").stringValue(); }
  std::string Content() const { return value("Content").stringValue(); }
  // Stays a plat::Value, so a caller can still ask isNull() before it takes the number.
  const plat::Value& ReplyCount() const { return value("ReplyCount"); }
  const plat::Value& ReplyStatus() const { return value("ReplyStatus"); }
  std::string RealName() const { return value("RealName").stringValue(); }
  const plat::Value& UserId() const { return value("UserId"); }
  std::string CourseTitle() const { return value("CourseTitle").stringValue(); }
  std::string CreateTimeForNative() const { return value("CreateTimeForNative").stringValue(); }
  // "1" when the question is the current user's own.
  std::string UserType() const { return value("UserType").stringValue(); }
  const plat::Value& Empiric() const { return value("Empiric"); }
};

// Questions of one month: the month label as the server writes it, and their number.
class EntityQAListMonthCount : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Date() const { return value("Date").stringValue(); }
  const plat::Value& Count() const { return value("Count"); }
};

// One page of the list. TotalCount covers the whole list, not this page: with 45 questions and a
// page of 20, it is 45 while Items() has 20 entries.
class EntityQAList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  std::vector<std::shared_ptr<EntityQAList3>> Items() const;
  std::vector<std::shared_ptr<EntityQAListMonthCount>> MonthCount() const;
};

class EntityQAList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Callers must check the pointer before use; ModelQAList treats a null one as a total of 0 and
  // no month counts.
  std::shared_ptr<EntityQAList2> Data() const { return value("Data").as<EntityQAList2>(); }
};
