#pragma once
// One file of a group's shared folder as its row shows it. The status (1 to 5) follows the
// file-transfer manager's reports; every assignment, also of the same value, is announced under
// "status", so a progress report that keeps the status still moves the row's ring.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/KeyValueObserving.h"

struct CommonFileInfo;

class GroupShareModel : public plat::KeyValueObject {
 public:
  enum Status : std::int64_t {
    kNotDownloaded = 1,
    kDownloading = 2,
    kDownloaded = 3,
    kFailed = 4,
    kPaused = 5,
  };

  std::string className() const override { return "GroupShareModel"; }
  // Observable key "status".
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  std::string fileName;
  std::string descString;
  std::string dentryId;
  std::string localPath;
  std::uint64_t size = 0;
  std::string md5;
  double downloadProgress = 0;
  std::string session;
  std::uint32_t scope = 0;

  std::int64_t status() const { return status_; }
  void setStatus(std::int64_t status);

  // The row status of a transfer state (0 to 4); nothing for any other state.
  static std::optional<std::int64_t> statusForTransferState(std::int64_t transferState);
  // Copies the record's progress, then sets the status from its state (kept when unknown).
  void applyTransferRecord(const CommonFileInfo& record);
  // The localisation key of a status's text; empty outside 1 to 5.
  static std::string statusTextKey(std::int64_t status);

  // The lower-cased extension of a file name; empty when the name has none.
  static std::string lowerExtension(const std::string& fileName);
  // folder + "/" + md5 + "." + extension, or nothing when the MD5 is not 32 hex digits or the
  // extension could leave the folder: both come from the server.
  static std::optional<std::string> localPathFor(const std::string& folder, const std::string& md5,
                                                 const std::string& extension);

 private:
  std::int64_t status_ = kNotDownloaded;
};
using GroupShareModelPtr = std::shared_ptr<GroupShareModel>;
