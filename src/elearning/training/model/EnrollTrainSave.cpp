/*
 * Describes the save answer for reading by name: Data is declared a record, from which the save
 * model makes the EnrollTrainSaveEntity with its numeric EnrollStatus.
 */
#include "elearning/training/model/EnrollTrainSave.h"

const appfw::ActiveClass& EnrollTrainSave::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EnrollTrainSave>(
      "EnrollTrainSave", &ResponeActiveObject::activeClass(),
      {{"Data", appfw::PropertyKind::Record, "EnrollTrainSaveEntity"}});
  return cls;
}

const appfw::ActiveClass& EnrollTrainSaveEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EnrollTrainSaveEntity>(
      "EnrollTrainSaveEntity", &ActiveObject::activeClass(), {{"EnrollStatus", appfw::PropertyKind::Number}});
  return cls;
}
