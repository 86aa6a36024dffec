#pragma once
// What the file-transfer managers need of the content service: download addresses, resumable
// downloads and the three kinds of upload. CommonFileContentServiceClient is the real one;
// the managers take whichever is installed, so tests can put a loopback-backed one in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "filetransfer/CommonFileInfo.h"
#include "platform/base/Value.h"

// The entry an upload stores, and where it goes.
struct CommonFileDentry {
  std::string dentryId;
  std::string path;
  std::string parentId;
  std::string name;
  std::string otherName;
  std::uint32_t scope = 0;
  plat::Value extra;
};

// A download that is not yet started; it writes to its target path and resumes from a partial
// file kept under its identifier.
class ICommonFileDownloadOperation {
 public:
  virtual ~ICommonFileDownloadOperation() = default;
  virtual void start() = 0;
  // A cancelled download completes with the URL-loading cancellation (-999).
  virtual void cancel() = 0;
  virtual bool isExecuting() const = 0;
  // The HTTP status of the response; 0 when there is none.
  virtual std::int64_t statusCode() const = 0;
};

class ICommonFileContentService {
 public:
  // (bytes this step, bytes of the whole file so far, expected whole-file bytes).
  using DownloadProgress = std::function<void(std::int64_t, std::int64_t, std::int64_t)>;
  using DownloadCompletion = std::function<void(bool succeeded, const plat::Error&)>;

  virtual ~ICommonFileContentService() = default;

  // The GET address of the file; "" when the dentry id is empty. `size` is the size asked of the
  // service (a picture's side; 0 for the stored content), not the file's bytes.
  virtual std::string getDownURL(const std::string& session, const std::string& dentryId,
                                 std::int64_t size) = 0;
  virtual std::shared_ptr<ICommonFileDownloadOperation> download(
      const std::string& url, const std::string& localPath, const std::string& fileIdentifier,
      // the whole file's bytes; 0: unknown
      std::int64_t expectedFileBytes, DownloadProgress progress, DownloadCompletion completion) = 0;

  // Synchronous uploads: the stored entry, or nothing with the error set.
  virtual std::optional<CommonFileDentry> quickUploadByMd5(const CommonFileDentry& target,
                                                           const std::string& md5, const std::string& session,
                                                           std::uint32_t expireDays, plat::Error* error) = 0;
  virtual std::optional<CommonFileDentry> upload(const CommonFileDentry& target, const std::string& localPath,
                                                 const plat::Value& extendUploadData,
                                                 const std::string& session,
                                                 const CommonUploadProgressBlock& progress,
                                                 plat::Error* error) = 0;
  virtual std::optional<CommonFileDentry> uploadWithData(
      const CommonFileDentry& target, const plat::Data& data, const plat::Value& extendUploadData,
      const std::string& session, const CommonUploadProgressBlock& progress, plat::Error* error) = 0;

  // The one the managers use; nullptr until the content-service client installs itself.
  static std::shared_ptr<ICommonFileContentService> shared();
  static void setShared(std::shared_ptr<ICommonFileContentService> service);
};
