/*
 * Holds the one installed provider of send queues behind a mutex and asks it for the queue of an
 * organisation pair. Installing a provider replaces the former one, and a reset removes it.
 */
#include "social/microblog/common/MicroblogSendQueue.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace {

struct State {
  std::mutex mutex;
  MicroblogSendQueue::Provider provider;
};

State& state() {
  static State shared;
  return shared;
}

}  // namespace

void MicroblogSendQueue::setProvider(Provider provider) {
  plat::ResetRegistry::addOnce<&MicroblogSendQueue::reset>();
  std::lock_guard lock(state().mutex);
  state().provider = std::move(provider);
}

std::shared_ptr<MicroblogSendQueue> MicroblogSendQueue::sendMangerWithOrgId(std::uint64_t orgId,
                                                                            std::uint64_t vOrgId) {
  Provider provider;
  {
    std::lock_guard lock(state().mutex);
    // The provider is copied under the lock and called outside it, so it may itself use this class
    // without blocking on the mutex.
    provider = state().provider;
  }
  return provider ? provider(orgId, vOrgId) : nullptr;
}

void MicroblogSendQueue::reset() {
  std::lock_guard lock(state().mutex);
  state().provider = nullptr;
}
