#pragma once
// One signed-in user's private folders, separate per server environment, under the app's
// documents, caches and temporary directories:
//
//   <documents>/<domain>/<uid>            docPath, with audio/, file/, pic/, pic/thumb/ and
//                                         pic/grpAvatar/ (emptied at every creation)
//   <caches>/<domain>/<uid>               cachePath
//   <temporary>/<domain>/<uid>            tmpPath
//
// The domain is the label itself in production (environment 8), else "<label>.<environment>".
// Paths never change after creation; a folder that cannot be created keeps its path.

#include <functional>
#include <string>

class IMSSandBox {
 public:
  // The label every user's configuration uses.
  static constexpr const char* kDomainLabel = "com.vesk.im.sandbox.v8";
  static constexpr long kProductionEnvironment = 8;

  // Where the server environment number comes from: the container's configuration ("env"),
  // unless another provider is set (nullptr returns to the container's).
  using EnvironmentProvider = std::function<long()>;
  static void setEnvironmentProvider(EnvironmentProvider provider);
  static long currentEnvironment();

  // Builds and creates the folders for the current environment.
  IMSSandBox(std::string domainLabel, std::string uid);
  IMSSandBox(std::string domainLabel, std::string uid, long environment);

  const std::string& domain() const { return domain_; }
  const std::string& uid() const { return uid_; }

  const std::string& docPath() const { return docPath_; }
  const std::string& cachePath() const { return cachePath_; }
  const std::string& tmpPath() const { return tmpPath_; }

  // Created again when deleted meanwhile.
  std::string audioPath() const;
  std::string filePath() const;
  std::string pictureDirectory() const;
  std::string thumbPictureDirectory() const;
  // As set at creation, unchecked.
  const std::string& groupAvatarDirectory() const { return groupAvatarDirectory_; }

  // Creates the directory with its missing parents when nothing exists at `path`; true when the
  // path existed or was created.
  static bool touch(const std::string& path);

 private:
  static std::string touched(const std::string& path);

  std::string domain_;
  std::string uid_;
  std::string docPath_;
  std::string cachePath_;
  std::string tmpPath_;
  std::string audioPath_;
  std::string filePath_;
  std::string pictureDirectory_;
  std::string thumbPictureDirectory_;
  std::string groupAvatarDirectory_;
};
