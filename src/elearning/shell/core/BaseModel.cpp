#include "elearning/shell/core/BaseModel.h"

#include "appframework/TextDigest.h"
#include "elearning/shell/core/AppConfig.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"

std::string BaseModel::lastLoginAccount() {
  return plat::UserDefaults::standard()->stringForKey(kLastLoginAccountKey);
}

std::string BaseModel::cacheKeyOf(std::initializer_list<std::string> parts) {
  std::string text;
  bool first = true;
  for (const auto& part : parts) {
    if (!first) text += '&';
    first = false;
    text += part;
  }
  return appfw::md5Upper(text);
}

std::string BaseModel::projectCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), AppConfig::shareInstance()->projectId});
}

::ApiRoutine* BaseModel::ownRoutine(appfw::Message& message) const {
  auto* routine = asApiRoutine(message);
  return routine && routine->isResClass(entityClassLevel1_) ? routine : nullptr;
}

void BaseModel::receiveMessage(appfw::Message& message) {
  const bool reportsSuccess = message.succeed();
  const auto keep = shared_from_this();
  appfw::Model::receiveMessage(message);
  if (reportsStudy() && reportsSuccess && !message.failureMarked())
    plat::NotificationCenter::defaultCenter()->post(kStudyProgressChanged);
}
