/*
 * Works out one user's folder paths from a domain label, a uid and the server environment, and
 * creates the folders on disk. The paths are fixed in the constructor; the getters for audio,
 * files and pictures run touched() again, so a folder deleted meanwhile is back before the caller
 * uses it. The environment provider is shared by all sandboxes and guarded by its own mutex.
 */
#include "im/sdk/core/manager/IMSSandBox.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "container/KQPComponentBase.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

namespace {

std::mutex providerMutex;
IMSSandBox::EnvironmentProvider environmentProvider;

std::string join(const std::string& folder, const std::string& domain, const std::string& uid) {
  return (fs::path(folder) / domain / uid).string();
}

}  // namespace

void IMSSandBox::setEnvironmentProvider(EnvironmentProvider provider) {
  std::lock_guard lock(providerMutex);
  environmentProvider = std::move(provider);
}

// The provider is copied under the lock and called outside it, so it may itself call
// setEnvironmentProvider() without deadlocking.
long IMSSandBox::currentEnvironment() {
  EnvironmentProvider provider;
  {
    std::lock_guard lock(providerMutex);
    provider = environmentProvider;
  }
  return provider ? provider() : KQPComponentBase::getEnvironmnent();
}

IMSSandBox::IMSSandBox(std::string domainLabel, std::string uid)
    : IMSSandBox(std::move(domainLabel), std::move(uid), currentEnvironment()) {}

// With label "a", uid "42" and environment 3 the document folder is <documents>/a.3/42; with
// environment 8 it is <documents>/a/42.
IMSSandBox::IMSSandBox(std::string domainLabel, std::string uid, long environment)
    : domain_(environment == kProductionEnvironment ? domainLabel
                                                    : domainLabel + "." + std::to_string(environment)),
      uid_(std::move(uid)) {
  docPath_ = touched(join(plat::Sandbox::documents(), domain_, uid_));
  cachePath_ = touched(join(plat::Sandbox::caches(), domain_, uid_));
  tmpPath_ = touched(join(plat::Sandbox::temporary(), domain_, uid_));
  audioPath_ = touched(docPath_ + "/audio");
  filePath_ = touched(docPath_ + "/file");
  pictureDirectory_ = touched(docPath_ + "/pic");
  thumbPictureDirectory_ = touched(docPath_ + "/pic/thumb");
  // Group avatars are fetched again after every start, so the folder starts empty.
  groupAvatarDirectory_ = docPath_ + "/pic/grpAvatar";
  std::error_code ignored;
  // Errors are ignored: if removal fails, old avatars may remain. The folder itself is removed
  // too, hence the touch() that follows.
  fs::remove_all(groupAvatarDirectory_, ignored);
  touch(groupAvatarDirectory_);
  IM_CORE_LOG_INFO("sandbox of user {} in domain {}: {}", uid_, domain_, docPath_);
}

std::string IMSSandBox::audioPath() const {
  return touched(audioPath_);
}

std::string IMSSandBox::filePath() const {
  return touched(filePath_);
}

std::string IMSSandBox::pictureDirectory() const {
  return touched(pictureDirectory_);
}

std::string IMSSandBox::thumbPictureDirectory() const {
  return touched(thumbPictureDirectory_);
}

// Anything existing at the path counts, even a plain file. If another thread creates the directory
// between the check and the creation, the result is still true.
bool IMSSandBox::touch(const std::string& path) {
  std::error_code error;
  if (fs::exists(path, error)) return true;
  fs::create_directories(path, error);
  return !error && fs::exists(path, error);
}

std::string IMSSandBox::touched(const std::string& path) {
  touch(path);
  return path;
}
