#pragma once
// The project's train types (main service, keys recased): EnrollClassList carries the answer
// array under "Data", EnrollClassEntity is one type.

#include <memory>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class EnrollClassEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TrainTypeId() const { return value("TrainTypeId"); }
  std::string Title() const { return value("Title").stringValue(); }
  // Kept as the server sends it; the list is ordered by Count instead.
  const plat::Value& SortNumber() const { return value("SortNumber"); }
  // The number of trains of the type; 0 makes the type unselectable.
  const plat::Value& Count() const { return value("Count"); }
};

class EnrollClassList : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
