#pragma once
// The inbox table of the user's message database: one row per message taken in from the server's
// inbox, by inbox id and message time. The inbox catch-up reads and trims it.

#include <cstdint>
#include <vector>

// One inbox row: the message's position in the user's inbox at the server and its time in server
// seconds since 1970.
struct IMSInboxMessage {
  std::uint64_t inboxId = 0;
  std::uint64_t time = 0;

  friend bool operator==(const IMSInboxMessage&, const IMSInboxMessage&) = default;
};

class IMInboxDB {
 public:
  virtual ~IMInboxDB() = default;

  // Every row, highest inbox id first.
  virtual std::vector<IMSInboxMessage> inbox_getAllMessage() = 0;
  // Deletes the rows whose inbox id is at most `inboxId`.
  virtual bool inbox_deleteLessThanInboxId(std::uint64_t inboxId) = 0;
  // Deletes the rows whose time is below `time`.
  virtual bool inbox_deleteLessThanTime(std::uint64_t time) = 0;
  // Deletes the rows whose inbox id is above `inboxId`.
  virtual bool inbox_deleteMoreThanInboxId(std::uint64_t inboxId) = 0;
  // The row with that inbox id; all zeros when there is none.
  virtual IMSInboxMessage inbox_getInboxMessage(std::uint64_t inboxId) = 0;
  virtual bool inbox_addMessage(const IMSInboxMessage& message) = 0;
};
