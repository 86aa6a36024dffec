#include "im/sdk/contacts/IMSMyAuthorities.h"

#include <mutex>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSMyAuthoritiesDao.h"
#include "platform/base/Error.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"

namespace {

std::mutex instanceMutex;
std::unique_ptr<IMSMyAuthorities> instance;

}  // namespace

IMSMyAuthorities& IMSMyAuthorities::sharedInstance() {
  std::lock_guard lock(instanceMutex);
  if (!instance) instance = std::make_unique<IMSMyAuthorities>();
  plat::ResetRegistry::addOnce<&IMSMyAuthorities::resetForTesting>();
  return *instance;
}

void IMSMyAuthorities::resetForTesting() {
  std::lock_guard lock(instanceMutex);
  instance.reset();
}

bool IMSMyAuthorities::hasPhoneCallAuthority() const {
  IMSMyAuthoritiesDao dao;
  plat::Error error;
  static const auto declared =
      ims_answer::object("authorities", {{"PHONE_CALL", ims_answer::Kind::TextOrCount, false}});
  const plat::Value answer = dao.get(plat::Value::dictionary(), declared, &error);
  if (error) return false;
  const plat::Value& entry = answer["PHONE_CALL"];
  if (!entry.isString() && !entry.isNumber()) return false;
  return entry.stringValue() == "1";
}
