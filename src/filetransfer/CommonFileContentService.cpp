/*
 * Holds the process-wide content service behind a mutex; shared() hands out a shared pointer, so a
 * service in use survives its replacement.
 */
#include "filetransfer/CommonFileContentService.h"

#include <mutex>

namespace {
std::mutex gMutex;
std::shared_ptr<ICommonFileContentService> gShared;
}  // namespace

std::shared_ptr<ICommonFileContentService> ICommonFileContentService::shared() {
  std::lock_guard lock(gMutex);
  return gShared;
}

void ICommonFileContentService::setShared(std::shared_ptr<ICommonFileContentService> service) {
  std::lock_guard lock(gMutex);
  gShared = std::move(service);
}
