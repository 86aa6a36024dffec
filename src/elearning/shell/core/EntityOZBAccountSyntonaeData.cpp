/*
 * Builds the property tables of the account answer, which nests three levels deep: the response
 * holds an EntityTraineeBase in Data, and that holds a CTraineeBase in TraineeBase. Each table is
 * a function-local static, made once on the first call, and the base class's table is fetched
 * first because it is an argument.
 */
#include "elearning/shell/core/EntityOZBAccountSyntonaeData.h"

const appfw::ActiveClass& CTraineeBase::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CTraineeBase>("CTraineeBase", &ActiveObject::activeClass(),
                                           {{"RealName", appfw::PropertyKind::Text},
                                            {"Email", appfw::PropertyKind::Text},
                                            {"UserLogo", appfw::PropertyKind::Text},
                                            {"AccSolution", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EntityTraineeBase::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityTraineeBase>(
      "EntityTraineeBase", &ActiveObject::activeClass(),
      {{"CreateNew", appfw::PropertyKind::Number},
       {"TraineeBase", appfw::PropertyKind::Object, "CTraineeBase"}});
  return cls;
}

// Only this outermost class builds on ResponeActiveObject; the two inner records build on
// ActiveObject. The parent given here has to follow the C++ base class.
const appfw::ActiveClass& EntityOZBAccountSyntonaeData::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityOZBAccountSyntonaeData>(
      "EntityOZBAccountSyntonaeData", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Object, "EntityTraineeBase"}});
  return cls;
}
