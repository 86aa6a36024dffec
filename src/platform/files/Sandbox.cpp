/*
 * Answers where the app's folders lie, working the root out afresh at each request rather than
 * caching a path. A root given to setRoot() wins over the environment, and folder() appends a
 * fixed name to whichever applies and creates the result. A path handed out earlier therefore does
 * not follow a later setRoot(). makePrivate() acts on the root in use when it runs, so the root
 * has to be chosen before it.
 */
#include "platform/files/Sandbox.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/files/FileModes.h"

namespace plat {

namespace {

std::mutex& rootMutex() {
  static std::mutex m;
  return m;
}

// Read and written only with rootMutex() held; an empty optional means the default applies.
std::optional<std::string>& chosenRoot() {
  static std::optional<std::string> root;
  return root;
}

// An unset variable and one set to nothing both come back empty, so callers need one test for
// either.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeFolder() {
  if (auto home = environment("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The strings of the entry lie in `buffer`, so pw_dir is copied into the returned string before
  // the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return std::filesystem::temp_directory_path().string();
}

std::string folder(const char* relative) {
  const auto path = std::filesystem::path(Sandbox::root()) / relative;
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path.string();
}

}  // namespace

std::string Sandbox::defaultRoot() {
  if (auto sandbox = environment("CAMPUS_SANDBOX"); !sandbox.empty()) return sandbox;
  if (auto data = environment("XDG_DATA_HOME"); !data.empty()) {
    return (std::filesystem::path(data) / "campus").string();
  }
  return (std::filesystem::path(homeFolder()) / ".local" / "share" / "campus").string();
}

std::string Sandbox::root() {
  {
    std::lock_guard lock(rootMutex());
    if (chosenRoot()) return *chosenRoot();
  }
  return defaultRoot();
}

void Sandbox::setRoot(const std::string& path) {
  std::lock_guard lock(rootMutex());
  if (path.empty()) {
    chosenRoot().reset();
  } else {
    chosenRoot() = path;
  }
}

std::string Sandbox::documents() {
  return folder("Documents");
}
std::string Sandbox::library() {
  return folder("Library");
}
std::string Sandbox::caches() {
  return folder("Library/Caches");
}
std::string Sandbox::temporary() {
  return folder("tmp");
}

bool Sandbox::makePrivate(std::string* failure) {
  // The mask comes before the folders: create_directories asks for 0777, and 0777 without 077
  // leaves 0700 from the first moment.
  setFileCreationMask(077);
  const std::string path = root();
  const auto fail = [&](const std::string& what) {
    if (failure) *failure = what + " " + path + ": " + std::strerror(errno);
    return false;
  };
  std::error_code error;
  std::filesystem::create_directories(path, error);
  struct stat info {};
  // stat decides, not `error`: what counts is whether the root can be reached now, whoever made
  // it.
  if (::stat(path.c_str(), &info) != 0) return fail("cannot make the sandbox");
  // A root left open by an earlier run (or made by hand) is closed: what lies below it, made
  // before this mask, is then out of other users' reach as well.
  if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), info.st_mode & 0700) != 0)
    return fail("cannot close to other users the sandbox");
  return true;
}

}  // namespace plat
