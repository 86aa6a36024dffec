#include "platform/base/RandomSource.h"

#include <mutex>
#include <random>

#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

std::mutex& sourceMutex() {
  static std::mutex mutex;
  return mutex;
}

RandomSource::Source& installed() {
  static RandomSource::Source source;
  return source;
}

}  // namespace

std::uint32_t RandomSource::next32() {
  std::unique_lock lock(sourceMutex());
  if (installed()) {
    // The installed source runs without the lock, so it may draw from another source itself.
    const Source source = installed();
    lock.unlock();
    return source();
  }
  static std::mt19937 generator{std::random_device{}()};
  return static_cast<std::uint32_t>(generator());
}

void RandomSource::install(Source source) {
  std::lock_guard lock(sourceMutex());
  installed() = std::move(source);
  if (installed()) ResetRegistry::addOnce<&RandomSource::reset>();
}

}  // namespace plat
