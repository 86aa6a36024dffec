#pragma once
// The content-service calls of the exchanged files, each made synchronously on the global queue
// (the download through the service's own transfer) and answered on the main queue, and the
// records made from the entries.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/chatsettings/IMContactFile.h"
#include "platform/base/Error.h"

class CSDentry;

class IMContactFileWrapper {
 public:
  // An empty error is no error.
  using ListCompletion = std::function<void(std::optional<std::vector<IMContactFile>>, const plat::Error&)>;
  using DownloadCompletion = std::function<void(bool success, const plat::Error&)>;
  using DeleteCompletion = std::function<void(const plat::Error&)>;
  using UploadCompletion = std::function<void(std::optional<IMContactFile>, const plat::Error&)>;

  static constexpr std::uint32_t kListLimit = 1000;
  static constexpr const char* kListOrder = "updateAt desc";

  // Newest change first, at most 1000 entries, directories (type "0") skipped.
  void getContactFileListWithSession(const std::string& session, const std::string& path,
                                     ListCompletion completion) const;
  void downloadContactFile(const std::string& session, const std::string& dentryId,
                           const std::string& localPath, DownloadCompletion completion) const;
  void deleteContactFile(const std::string& session, const std::string& dentryId,
                         DeleteCompletion completion) const;
  void uploadContactFile(const std::string& session, const std::string& localUrl,
                         const std::string& parentPath, const std::string& name, const std::string& otherName,
                         UploadCompletion completion) const;

  // "%.2fGB", "%.2fMB", "%.2fKB" from 2^30, 2^20 and 2^10 bytes on; else "%lluB".
  static std::string convertByteToString(std::uint64_t bytes);
  // The record of an entry (no local path).
  static IMContactFile createContactFileFromDentry(const CSDentry& dentry);
};
