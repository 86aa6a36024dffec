/*
 * Gives typed reading access to a page of trains. Texts come out as std::string, numbers and Data
 * as plat::Value, so a caller can still tell a missing number from 0. Reading goes downwards: the
 * model takes Data from the body, makes the page from it and asks the page for its rows.
 */
#pragma once
// The trains the learner can enrol in, from the main service: EnrollTrainList1 carries the body
// under "Data", EnrollTrainList2 is the page made from it, EnrollTrainList3 one train.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

// The model also stores rows of this class and reads them back, so a changed class or property
// name affects stored lists as well as answers.
class EnrollTrainList3 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TrainId() const { return value("TrainId"); }
  std::string TrainTitle() const { return value("TrainTitle").stringValue(); }
  const plat::Value& TargetId() const { return value("TargetId"); }
  std::string TargetTitle() const { return value("TargetTitle").stringValue(); }
  std::string TrainTypeName() const { return value("TrainTypeName").stringValue(); }
  std::string EnrollBegin() const { return value("EnrollBegin").stringValue(); }
  std::string EnrollEnd() const { return value("EnrollEnd").stringValue(); }
  const plat::Value& PassHour() const { return value("PassHour"); }
  const plat::Value& CanEnrollOnMobile() const { return value("CanEnrollOnMobile"); }
  const plat::Value& AllowEnroll() const { return value("AllowEnroll"); }
  const plat::Value& Price() const { return value("Price"); }
  const plat::Value& NeedAudit() const { return value("NeedAudit"); }
  std::string TargetRemark() const { return value("TargetRemark").stringValue(); }
  std::string TrainRemarks() const { return value("TrainRemarks").stringValue(); }
};

class EnrollTrainList2 : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Builds a new vector on each call, so a caller that needs the rows repeatedly should keep the
  // result.
  std::vector<std::shared_ptr<EnrollTrainList3>> Items() const;
  // Decides whether the model takes the page's rows: with 30 here and 30 rows already held, they
  // are dropped.
  const plat::Value& TotalCount() const { return value("TotalCount"); }
};

class EnrollTrainList1 : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
