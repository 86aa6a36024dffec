#pragma once
// The conversation layer's fetch of inbox messages for the inbox catch-up. The implementation
// sends one inbox fetch, records its number with the catch-up before the request can be
// answered, and when the request ends (answered or failed) hands the catch-up the fetched inbox
// records and messages, or, after a failure, marks the catch-up failed and hands it nothing.

#include <cstdint>

class IMInboxFetchHandle {
 public:
  virtual ~IMInboxFetchHandle() = default;
  // Fetches up to `limit` inbox messages going down from `inboxMsgId`.
  virtual void getInboxMessage(std::uint64_t inboxMsgId, std::uint32_t limit) = 0;
};
