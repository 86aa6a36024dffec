#pragma once
// The list tab a user last chose for a study target (1 my questions, 2 popular, 3 all), kept per
// account and target in the object store (class LastQaType, key
// MD5("LastQaType&<lastLoginAccount>&<targetId>")).

#include <memory>
#include <string>

#include "appframework/ActiveObject.h"

class LastQaType : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  static std::string storageKey(const std::string& targetId);

  // Takes the target, reads its stored record and takes the tab from it; the record, or nullptr
  // when none was stored.
  std::shared_ptr<LastQaType> getLastQaType(const std::string& targetId);
  // Takes both and stores this record.
  void setLastQaType(const std::string& targetId, const plat::Value& my_qaType);

  std::string targetId() const { return value("targetId").stringValue(); }
  const plat::Value& my_qaType() const { return value("my_qaType"); }
};
