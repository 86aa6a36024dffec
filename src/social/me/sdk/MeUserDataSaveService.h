#pragma once
// The per-user store of the Me SDK: "meUserDataSave.plist" in the Me folder of the user signed
// in at the time of each call (Documents/rar.od.irodov.me/<uid>/, "0" when nobody is), a
// property list whose "meUserDataNameItemKey" maps uids in decimal to stored name items.
//
// Every file access runs synchronously on the serial queue "MeUserDataSave.queue": callers block
// until it is done. A file that cannot be made turns reads into nothing and writes into no-ops.

#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "social/me/sdk/MeProtocols.h"

class MeUserDataSaveService : public MeUserDataSaveProtocol {
 public:
  static constexpr const char* kDomain = "rar.od.irodov.me";
  static constexpr const char* kFileName = "meUserDataSave.plist";
  static constexpr const char* kNameItemKey = "meUserDataNameItemKey";
  static constexpr const char* kQueueLabel = "MeUserDataSave.queue";

  MeUserDataSaveService();

  // Uid 0 gives nothing without touching the file.
  std::optional<MeUserNameItem> getUserNameItem(std::uint64_t uid) override;
  // Nothing or uid 0 writes nothing; an entry of the same uid is replaced.
  void saveUserNameItem(const std::optional<MeUserNameItem>& item) override;

  // The file of the current user, made holding an empty dictionary when missing; "" when it
  // cannot be made. Runs on the caller's thread.
  static std::string getPlistPath();
  // The uid of the signed-in user, 0 when nobody is.
  static std::uint64_t currentUid();

  // The queue every file access runs on.
  const std::shared_ptr<plat::DispatchQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<plat::DispatchQueue> queue_;
};
