/*
 * Registers the property tables of the write answers and decides whether a write went through. The
 * judgement has two stages: the base class's check comes first, then the Code inside Data. The
 * four concrete answers add no properties and inherit this judgement, so they differ by class name
 * alone.
 */
#include "elearning/qa/model/QAWriteEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& QAWriteVerdict::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<QAWriteVerdict>(
      "QAWriteVerdict", &ActiveObject::activeClass(),
      // A question asked is answered with its id.
      {{"Code", PropertyKind::Number}, {"Message", PropertyKind::Text}, {"Id", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& QAWriteEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<QAWriteEntity>(
      "QAWriteEntity", &ResponeActiveObject::activeClass(),
      {{"Result", PropertyKind::Number}, {"Data", PropertyKind::Record, "QAWriteVerdict"}});
  return cls;
}

// An answer without a Code passes, as does Code 0. With Code 5 the write fails, and invalidCode
// then gives 5.
bool QAWriteEntity::validate() const {
  if (!ResponeActiveObject::validate()) return false;
  const plat::Value& code = Data()["Code"];
  return code.isNull() || code.integerValue() == 0;
}

// Repeats the base check so that code and message come from the same stage that failed: the base
// class's own when its check fails, the verdict's otherwise.
std::int64_t QAWriteEntity::invalidCode() const {
  if (!ResponeActiveObject::validate()) return ResponeActiveObject::invalidCode();
  return Data()["Code"].integerValue();
}

std::string QAWriteEntity::invalidMessage() const {
  if (!ResponeActiveObject::validate()) return ResponeActiveObject::invalidMessage();
  return Data()["Message"].stringValue();
}

const appfw::ActiveClass& EntityCreateQuiz::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityCreateQuiz>("EntityCreateQuiz", &QAWriteEntity::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& EntityPursueQuiz::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityPursueQuiz>("EntityPursueQuiz", &QAWriteEntity::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& EntityQAChange::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQAChange>("EntityQAChange", &QAWriteEntity::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& EntityQADelete::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityQADelete>("EntityQADelete", &QAWriteEntity::activeClass(), {});
  return cls;
}
