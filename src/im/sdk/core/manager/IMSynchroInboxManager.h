#pragma once
// The inbox catch-up: after each sign-in the server pushes batches of the newest messages; the
// last one (remain 0) names the highest inbox id the server holds. From there the catch-up
// compares the inbox ids the client holds (the inbox table) with that id, fetches the missing
// ranges in requests of at most 100 ids, hands the fetched messages to the observers, and
// finally reports the connection as fully usable (status 1).
//
// It keeps a cursor in the user defaults under "<uid>_LastSynchroInbox_InboxIndex": the inbox id
// up to which the inbox was complete, and its time, so the next catch-up starts there. A cursor
// older than 24 hours is ignored; then the catch-up pages backwards from the lowest id it holds,
// 100 ids at a time, until it reaches messages older than 24 hours, inbox id 1, an empty answer
// or a lost connection. A catch-up in which a fetch failed does not move the cursor.
//
// start runs on the user queue, the fetch results arrive on the service queue; one lock guards
// the state, and all fetches of one computation are registered before any answer is taken.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/shared/IMInboxDB.h"
#include "im/sdk/shared/IMMessageDispatcher.h"

class IMCoreServiceManager;

// One fetch: `limit` inbox ids going down from `inbox_msgId`.
struct IMSynchroInboxItem {
  std::uint64_t inbox_msgId = 0;
  std::uint32_t limit = 0;

  friend bool operator==(const IMSynchroInboxItem&, const IMSynchroInboxItem&) = default;
};

class IMSynchroInboxManager {
 public:
  static constexpr std::uint64_t kAgeLimitSeconds = 86400;
  static constexpr std::uint32_t kFetchLimit = 100;

  // "%llu_LastSynchroInbox_InboxIndex" for the user.
  static std::string cursorKey(std::uint64_t uid);

  // The fetches that fill the gaps between the rows (highest id first) below `maxInboxId`, down
  // to the cursor when there is one. Without a cursor one more fetch goes down from the lowest
  // row (or from `maxInboxId` when there are none), whose id is given back in `lowestPoint`.
  static std::vector<IMSynchroInboxItem> fetchItems(const std::vector<IMSInboxMessage>& rows,
                                                    std::uint64_t maxInboxId,
                                                    const std::optional<IMSInboxMessage>& cursor,
                                                    std::uint64_t* lowestPoint = nullptr);

  IMSynchroInboxManager(std::weak_ptr<IMCoreServiceManager> serviceManager, std::weak_ptr<IMInboxDB> inboxDb);

  // Runs one catch-up up to the server's highest inbox id.
  void start(std::uint64_t maxInboxId);
  // The end of one fetch: the inbox records of every fetched message, in answer order, and the
  // messages not older than the age limit.
  void handleReceiveInboxMessage(const std::vector<IMSInboxMessage>& records,
                                 const IMMessageDispatcher::Messages& messages);

  // The fetches in flight, by core-message number: the fetch handle adds a number before its
  // request is sent and removes it when the request has ended.
  std::vector<std::int32_t> seqArray() const;
  void addSeq(std::int32_t seq);
  void removeSeq(std::int32_t seq);
  // Server seconds below which a message is too old for the current catch-up.
  std::uint64_t appointTime() const;
  void setHasSynchroFailed(bool failed);
  bool hasSynchroFailed() const;
  // The cursor as stored, when it is valid for the current catch-up's age limit.
  std::optional<IMSInboxMessage> lastSynInboxMsg() const;

 private:
  enum class Next { Deliver, PageBack, End };

  void prepare();
  // False when there is no fetch handle to send with.
  bool send(const std::vector<IMSynchroInboxItem>& items);
  void saveCursor();
  void reportConnection();
  std::int64_t coreStatus() const;

  const std::weak_ptr<IMCoreServiceManager> serviceManager_;
  const std::weak_ptr<IMInboxDB> inboxDb_;
  const std::uint64_t uid_;

  mutable std::recursive_mutex mutex_;
  std::uint64_t maxInboxId_ = 0;
  std::uint64_t appointTime_ = 0;
  std::optional<IMSInboxMessage> lastSynInboxMsg_;
  IMSInboxMessage minInboxIdMsg_;
  // Whether a fetch answer lowered minInboxIdMsg since the last backward fetch went out.
  bool minInboxIdMoved_ = false;
  std::vector<std::int32_t> seqArray_;
  bool hasSynchroFailed_ = false;
};
