#pragma once
// The learner's trains as the main service answers them (keys recased, the list under "Data"):
// EntityTrainList1 is the answer, EntityTrainList2 one train.

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class EntityTrainList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string Name() const { return value("Name").stringValue(); }
  // 0 in progress, 1 passed, any other value not passed.
  const plat::Value& Status() const { return value("Status"); }
  // "yyyy-MM-ddTHH:mm:ss", optionally followed by "+08:00".
  std::string EndTime() const { return value("EndTime").stringValue(); }
  const plat::Value& Id() const { return value("Id"); }
  // The train's id: the key of every lookup.
  const plat::Value& TargetId() const { return value("TargetId"); }
  const plat::Value& TrainHour() const { return value("TrainHour"); }
  const plat::Value& UserHour() const { return value("UserHour"); }
  // A row-kind mark of the screens that show the list; never sent by the server.
  std::string cellType() const { return value("cellType").stringValue(); }
  void setCellType(const std::string& type) { setValue("cellType", plat::Value(type)); }

  // Whether the end time lies before now (strictly); a missing or unreadable end time never
  // ends a train.
  bool isTrainEnd() const;
};

class EntityTrainList1 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<EntityTrainList2>> Data() const {
    return entityList<EntityTrainList2>(value("Data"));
  }
};
