#pragma once
// The process-wide backpack client, used by the backpack screens, the lottery and the
// send-flower feature: six services, each replaceable by another implementation of its protocol
// and made on first read.
//
// Start-up calls BackpackManager::start() once, before any component starts: it selects
// production and puts the backpack base among the hosts the request signer signs for (the signer
// adds the MAC "Authorization" header only to those). setEnvironment keeps the registration.
//
// Each service is made under a lock of its own, so a slow first item-type load (which waits for
// the data layer, bounded) does not hold up a caller of itemService.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/base/Object.h"
#include "social/backpack/sdk/BackpackProtocols.h"

class BackpackManager : public plat::Object {
 public:
  static constexpr const char* kSigningHostSourceName = "backpack";

  static std::shared_ptr<BackpackManager> currentManager();
  static void resetShared();

  // Production selected and the base registered for signing.
  static void start();
  // 0-5 as BackpackEnvironment lists them; any other number changes nothing.
  static void setEnvironment(std::int64_t environment);
  static void setOrgId(std::uint64_t orgId);
  static void registerSigningHosts();

  std::string className() const override { return "BackpackManager"; }

  std::shared_ptr<BPIItemService> itemService();
  void setItemService(std::shared_ptr<BPIItemService> service);
  std::shared_ptr<BPIItemTypeService> itemTypeService();
  void setItemTypeService(std::shared_ptr<BPIItemTypeService> service);
  std::shared_ptr<BPIItemLogService> logService();
  void setLogService(std::shared_ptr<BPIItemLogService> service);
  std::shared_ptr<BPIGiftBagService> giftBagService();
  void setGiftBagService(std::shared_ptr<BPIGiftBagService> service);
  std::shared_ptr<BPIBusinessSystemService> systemService();
  void setSystemService(std::shared_ptr<BPIBusinessSystemService> service);
  std::shared_ptr<BPIFileService> fileService();
  void setFileService(std::shared_ptr<BPIFileService> service);

  // Forgets the item-type and business-system services (the next read loads them afresh) and
  // makes every later load of the process ask the server. No cached row is deleted.
  void cleanCache();

 private:
  template <class P>
  struct Slot {
    std::mutex mutex;
    std::shared_ptr<P> service;
  };
  template <class P, class Made>
  static std::shared_ptr<P> read(Slot<P>& slot);
  template <class P>
  static void write(Slot<P>& slot, std::shared_ptr<P> service);

  Slot<BPIItemService> item_;
  Slot<BPIItemTypeService> itemType_;
  Slot<BPIItemLogService> log_;
  Slot<BPIGiftBagService> giftBag_;
  Slot<BPIBusinessSystemService> system_;
  Slot<BPIFileService> file_;
};
