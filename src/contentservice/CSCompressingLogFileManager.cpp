#include "contentservice/CSCompressingLogFileManager.h"

#include "platform/files/Sandbox.h"

std::string CSCompressingLogFileManager::defaultLogsDirectory() const {
  return plat::Sandbox::caches() + "/" + kFolderName;
}
