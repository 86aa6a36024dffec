/*
 * Typed views over an account answer whose fields are held by name in the framework's objects. A
 * caller goes from Data() to TraineeBase() and then to the text fields, and nothing is kept in
 * members of these classes.
 */
#pragma once
// The e-learning account that belongs to the signed-in user: whether the service made it just
// now (CreateNew) and the trainee's base record.

#include <memory>
#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class CTraineeBase : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string RealName() const { return value("RealName").stringValue(); }
  std::string Email() const { return value("Email").stringValue(); }
  std::string UserLogo() const { return value("UserLogo").stringValue(); }
  std::string AccSolution() const { return value("AccSolution").stringValue(); }
};

// The middle level of the answer, between the response and the trainee record.
class EntityTraineeBase : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // Handed out as the raw value, so the caller chooses how to read the number. It is a reference
  // and should not be kept beyond the object.
  const plat::Value& CreateNew() const { return value("CreateNew"); }
  std::shared_ptr<CTraineeBase> TraineeBase() const { return value("TraineeBase").as<CTraineeBase>(); }
};

class EntityOZBAccountSyntonaeData : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // A typed cast that can give nullptr, as can TraineeBase(), so check each step before following
  // the chain.
  std::shared_ptr<EntityTraineeBase> Data() const { return value("Data").as<EntityTraineeBase>(); }
};
