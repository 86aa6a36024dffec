#include "net/ZXUHTTPRequestHandlePool.h"

#include <algorithm>

#include "platform/base/ResetRegistry.h"

namespace {

void removeSharedHandlers() {
  ZXUHTTPRequestHandlePool::sharedPool().removeAllHandlers();
}

}  // namespace

ZXUHTTPRequestHandlePool& ZXUHTTPRequestHandlePool::sharedPool() {
  static ZXUHTTPRequestHandlePool pool;
  plat::ResetRegistry::addOnce<&removeSharedHandlers>();
  return pool;
}

void ZXUHTTPRequestHandlePool::addHandler(std::shared_ptr<ZXUHTTPRequestHandleDelegate> handler) {
  if (!handler) return;
  std::lock_guard lock(mutex_);
  handlers_.push_back(std::move(handler));
}

void ZXUHTTPRequestHandlePool::removeHandler(const std::shared_ptr<ZXUHTTPRequestHandleDelegate>& handler) {
  if (!handler) return;
  std::lock_guard lock(mutex_);
  std::erase(handlers_, handler);
}

std::vector<std::shared_ptr<ZXUHTTPRequestHandleDelegate>> ZXUHTTPRequestHandlePool::handlers() const {
  std::lock_guard lock(mutex_);
  return handlers_;
}

void ZXUHTTPRequestHandlePool::removeAllHandlers() {
  std::lock_guard lock(mutex_);
  handlers_.clear();
}

void ZXUHTTPRequestHandlePool::HandleBeforeRequest(plat::URLRequest& request) const {
  for (const auto& handler : handlers())
    handler->HandleBeforeRequest(request);
}

void ZXUHTTPRequestHandlePool::handleWillSendRequest(plat::URLRequest& request) const {
  for (const auto& handler : handlers())
    handler->handleWillSendRequest(request);
}

long long ZXUHTTPRequestHandlePool::handleError(const plat::Error& error,
                                                const plat::URLRequest& request) const {
  long long result = 0;
  for (const auto& handler : handlers()) {
    const auto answer = handler->handleError(error, request);
    if (!answer) continue;
    result = *answer;
    if (result == 1) break;
  }
  return result;
}

long long ZXUHTTPRequestHandlePool::handleNoAuthorization(const plat::URLRequest& request) const {
  long long result = 0;
  for (const auto& handler : handlers()) {
    const auto answer = handler->handleNoAuthorization(request);
    if (!answer) continue;
    result = *answer;
    if (result == 1) break;
  }
  return result;
}
