#pragma once
// What the microblog's screens need of the send queue of one organisation pair: the posts still
// queued or failed, a resend and a removal. The publishing module installs the provider; without
// one there is no queue (no drafts show, resend and removal do nothing).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UIMicroblogInfo;

class MicroblogSendQueue {
 public:
  using Provider =
      std::function<std::shared_ptr<MicroblogSendQueue>(std::uint64_t orgId, std::uint64_t vOrgId)>;

  virtual ~MicroblogSendQueue() = default;
  // Queued and failed posts of the person signed in, in queue order.
  virtual std::vector<std::shared_ptr<UIMicroblogInfo>> sendArray() const = 0;
  virtual void resendWeiboWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) = 0;
  virtual void removeMicroblog(const std::shared_ptr<UIMicroblogInfo>& post) = 0;

  static void setProvider(Provider provider);
  // The queue of the pair, or nullptr without a provider.
  static std::shared_ptr<MicroblogSendQueue> sendMangerWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId);
  static void reset();
};
