/*
 * Turns one new-message event into system sound calls. playChatMsgSoundAndVibrate reads both
 * settings on the calling thread, then moves to the main queue, where sound and vibration each
 * pass their own time gate. The mutex guards the slot holding the manager; the time stamps and the
 * sound cache have no lock and rely on main-thread use.
 */
#include "im/ui/recent/SoundMgr.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"

namespace {

std::mutex instanceMutex;
std::unique_ptr<SoundMgr>& slot() {
  static std::unique_ptr<SoundMgr> manager;
  return manager;
}

double mediaTime() {
  return std::chrono::duration<double>(plat::Clock::current().monotonic()).count();
}

}  // namespace

SoundMgr::SoundMgr() {
  ChatRemindViewController::configDefaultSoundVibrate();
}

// The constructor runs while instanceMutex is held, and that mutex is not recursive, so nothing it
// calls may come back to instance() or reset().
SoundMgr& SoundMgr::instance() {
  std::lock_guard lock(instanceMutex);
  if (!slot()) slot().reset(new SoundMgr());
  plat::ResetRegistry::addOnce<&SoundMgr::reset>();
  return *slot();
}

void SoundMgr::reset() {
  std::lock_guard lock(instanceMutex);
  slot().reset();
}

void SoundMgr::playChatMsgSoundAndVibrate() {
  const auto defaults = plat::UserDefaults::standard();
  const bool sound = defaults->boolForKey(kSoundRemindKey);
  const bool vibrate = defaults->boolForKey(kVibrateRemindKey);
  if (!sound && !vibrate) return;
  plat::DispatchQueue::main()->async([sound, vibrate] {
    auto& manager = SoundMgr::instance();
    if (sound) manager.playNewMessageSound();
    if (vibrate) manager.playVibrate();
  });
}

void SoundMgr::playNewMessageSound() {
  const double now = mediaTime();
  // The gate is strict: after a start at 10.0 a call at 12.0 is dropped and one at 12.1 passes.
  // The stamp is set before playSound, so a sound dropped there still uses up the window.
  if (!(now - lastSoundStart_ > kWindowSeconds)) return;
  lastSoundStart_ = now;
  playSound(kNewMessageSound);
}

void SoundMgr::playVibrate() {
  const double now = mediaTime();
  if (!(now - lastVibrateStart_ > kWindowSeconds)) return;
  lastVibrateStart_ = now;
  plat::SystemSound::play(plat::SystemSound::kVibrate);
}

void SoundMgr::playSound(const std::string& name) {
  plat::SystemSound::SoundID id = 0;
  if (const auto found = soundNameAndIds_.find(name); found != soundNameAndIds_.end()) {
    id = found->second;
  } else {
    const std::string path =
        (std::filesystem::path(IMBundleManager::instance().getIMBundle()) / name).string();
    id = plat::SystemSound::create(path);
    // A failed load is not cached, so the next request tries the file again.
    if (id == 0) {
      ZXU_LOG_ERROR("sound file not exist: {}", path);
      return;
    }
    soundNameAndIds_[name] = id;
  }
  if (isPlaying_) return;
  isPlaying_ = true;
  plat::SystemSound::play(id, [] {
    // The slot is looked up again, under the lock, because reset() may have destroyed the manager
    // while the sound was playing.
    std::lock_guard lock(instanceMutex);
    if (slot()) slot()->isPlaying_ = false;
  });
}
