#pragma once
// The conversation layer's one bridge to the IM core, both ways. Outgoing: conversation messages
// (with their send result written back and reported), mark-read, recall, online state, the push
// configuration, inbox pages for the catch-up, and cancelling pending sends. Incoming: arrived
// messages, batches and read notices, each message decoded, filed (dropped, stored, marked read
// or only delivered), inbox-recorded and acknowledged, then handed to the dispatcher.
//
// Trust: group and friend notices and container events take effect only when the sender is a
// server or agent id, and container events only when named on the allow-list (empty by default);
// a recall counts only inside the conversation it arrived in and from the recalled message's
// sender (or the user's own other device). An arrival is acknowledged in one place and only once
// the store answered that what it keeps of it is written (its row, its recall, or else its inbox
// record); one that cannot be written (a failed write, a sign-out under way) is neither
// acknowledged nor inbox-recorded, and is marked missing for the catch-up (which then keeps its
// cursor below it), so the server gives it again.
//
// The arrivals of one batch or inbox page are written together: their rows, recent rows and inbox
// records in one transaction, and none of them is acknowledged or handed to the dispatcher before
// it committed. A refused commit leaves all of them for the catch-up. An arrival whose filing
// writes elsewhere first (a notice applied to the contacts, a recall, a replacement, this user's
// own message meeting her sends) has the arrivals before it written first, so each finds what came
// before it stored.
//
// The server's copy of a message this user is still sending (it names the point the message first
// went out on, which after a cut is no longer this connection's) is stored and acknowledged like
// any arrival, and shown only once the send settles: the answer's server id tells whether it is
// that message (its row then goes in the same write that gives the send its id) or one of the same
// text from another device (shown then). A copy that comes after the answer finds the sent row
// under its id and is a duplicate. Either way the sender keeps one row per message.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/core/manager/IMCoreMessageHandle.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/sdk/shared/IMInboxDB.h"
#include "im/sdk/shared/IMInboxFetchHandle.h"

class IMAckAssistant;
class IMConversationDirectory;
class IMConversationManager;
class IMInboxDB;
class IMSConversation;
class IMSMessageUploadQueue;
class IMSOnlineInfo;
class IMSynchroInboxManager;

class ConversationCoreMessageHandle : public IMCoreMessageHandle,
                                      public IMInboxFetchHandle,
                                      public std::enable_shared_from_this<ConversationCoreMessageHandle> {
 public:
  static constexpr std::int64_t kNoPermissionCode = -32604;
  static constexpr const char* kNoPermissionNotification = "ErrorsEcRpcNoPermission";
  // Posted on the main queue when a message failed because it is longer than the server takes;
  // userInfo "conversationId".
  static constexpr const char* kMessageTooLongNotification = "IMSMessageTooLong";

  using OnlineInfos = std::map<std::string, std::shared_ptr<IMSOnlineInfo>>;

  ConversationCoreMessageHandle(std::weak_ptr<IMCoreSender> sender,
                                std::weak_ptr<IMMessageDispatcher> dispatcher);
  ~ConversationCoreMessageHandle() override;

  // Wiring, done once before the handle is used.
  std::uint64_t myUid = 0;
  std::shared_ptr<IMMessageDB> db;
  std::shared_ptr<IMInboxDB> inboxDb;
  std::weak_ptr<IMConversationManager> conversationManager;
  std::weak_ptr<IMSMessageUploadQueue> uploadQueue;
  std::weak_ptr<IMSynchroInboxManager> synchroInboxManager;
  std::shared_ptr<IMConversationDirectory> directory;
  // Container event names that messages may raise.
  std::set<std::string> allowedEventNames;

  const std::shared_ptr<IMAckAssistant>& ackAsistant() const { return ackAsistant_; }

  // Outgoing.
  void sendConversationMessage(const IMSMessage::Ptr& message);
  void readConversationMessage(const IMSMessage::Ptr& message);
  // The blocks run on the main queue.
  void sendRecallMessage(const IMSMessage::Ptr& message, std::function<void()> success,
                         std::function<void()> failure);
  void requestOnlineInfo(const std::vector<std::string>& uids,
                         std::function<void(const OnlineInfos&)> success,
                         std::function<void(const plat::Error&)> failure);
  // Sets the push configuration ("startHour", "startMinute", "endHour", "endMinute", "token");
  // `completion` gets whether the server took it, on the IM core's service queue.
  void sendSetUserConfig(const plat::Value& settings, std::function<void(bool)> completion);
  void getInboxMessage(std::uint64_t inboxMsgId, std::uint32_t limit) override;
  // Withdraws a message that is still waiting for an upload or its send answer.
  void cancelSendMessage(const IMSMessage::Ptr& message);
  void cancelSendMessageFor(const std::string& conversationId);
  // Messages whose send answer is outstanding (tests).
  std::size_t pendingSendCount() const;

  // Incoming.
  void onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) override;
  // True when `message` was set to a message to deliver.
  bool build(const IMCoreMessagePtr& coreMessage, IMSMessage::Ptr& message);
  bool saveMessage(IMSMessage& message, IMSConversation& conversation);
  void handleReceiveInboxMessage(const IMCoreMessagePtr& answer);
  void onConversationMarkReadMsgReceived(const IMCoreMessagePtr& coreMessage);

 private:
  enum class Save { Stored, Duplicate, Refused, Failed };
  struct Pending {
    IMSMessage::Ptr message;
    IMCoreMessagePtr coreMessage;
  };
  struct HeldCopy {
    IMSMessage::Ptr sending;
    IMSMessage::Ptr copy;  // stored and acknowledged, not yet shown
  };

  // Arrivals filed together and written in one transaction (flush), then settled in order.
  struct Batch {
    std::vector<IMMessageDB::ReceivedRow> rows;
    struct Arrival {
      IMCoreMessagePtr coreMessage;
      IMSMessage::Ptr deliver;
    };
    std::vector<Arrival> arrivals;
    // Table (conversation id and type), sender and id of each row in `rows`: a repeat within the
    // batch is a duplicate as one already stored is.
    std::set<std::tuple<std::string, std::int64_t, std::string, std::uint64_t>> rowKeys;
    // What was written, in arrival order, to be delivered.
    std::vector<IMSMessage::Ptr> written;
  };

  // With `arrival`, the arrival's inbox record is stored with the message where the store can
  // (`inboxStored` says whether it was). With `batch`, the row joins the batch instead.
  Save store(IMSMessage& message, IMSConversation& conversation, const IMCoreMessagePtr& arrival = nullptr,
             bool* inboxStored = nullptr, Batch* batch = nullptr);
  // Files the items of a batch or a page (`include` chooses which) together; answers the messages
  // to deliver.
  std::vector<IMSMessage::Ptr> fileAll(const plat::Value& items,
                                       const std::function<bool(const IMCoreMessage&)>& include);
  void fileInto(const IMCoreMessagePtr& coreMessage, Batch& batch);
  // Writes the batch's arrivals in one transaction, then acknowledges them, or leaves them all for
  // the catch-up when it did not commit.
  void flush(Batch& batch);
  static IMSInboxMessage inboxRecordOf(const IMCoreMessagePtr& coreMessage);
  // True when the arrival's inbox record is stored (now or by an earlier delivery of it). With
  // `batch`, it joins the batch.
  bool recordInbox(const IMCoreMessagePtr& coreMessage, Batch* batch = nullptr);
  // What the store answered for an arrival: whether all it keeps of it is written, and the
  // message to deliver.
  struct Filed {
    bool written = false;
    IMSMessage::Ptr deliver;
    bool inBatch = false;  // what it keeps waits in the batch: written only if the batch commits
  };
  Filed fileArrival(const IMCoreMessagePtr& coreMessage, Batch* batch = nullptr);
  struct Kept {
    bool failed = false;       // a write the arrival needs did not happen
    bool row = false;          // the message's row is in the table (stored now or before)
    bool inboxStored = false;  // the inbox record went in with the row
  };
  // Files a message whose conversation is resolved; answers whether to deliver it, and through
  // `kept` what the store answered.
  bool file(IMSMessage::Ptr& message, IMSConversation& conversation, const IMCoreMessagePtr& coreMessage,
            Kept& kept, Batch* batch = nullptr);
  // Acknowledges an arrival the store wrote; one it did not is left for the catch-up.
  void settleArrival(const IMCoreMessagePtr& coreMessage, bool written);
  // Marks an arrival that could not be stored as missing, for the next catch-up to fetch.
  void leaveForCatchUp(const IMCoreMessagePtr& coreMessage);
  // False only when a recall it honours could not be written.
  bool applyRecall(const IMSMessage& notice, const std::string& noticeConversationId);
  // From any thread: the outcome is applied on the main queue.
  void onSendAnswered(const IMSMessage::Ptr& message, const IMCoreMessagePtr& answer);
  void onSendFailed(const IMSMessage::Ptr& message, const plat::Error& error);
  void applySendFailure(const IMSMessage::Ptr& message, const plat::Error& error);
  void forget(const IMSMessage::Ptr& message);
  // With settleMutex_ held. The oldest send of the conversation with this very content that
  // awaits its answer and has no copy waiting for it yet: an arrival of this user's own message
  // like it may be that message or another device's, which only the answer's server id tells.
  IMSMessage::Ptr sendingLike(const std::string& conversationId, const std::string& content) const;
  // With settleMutex_ held. Takes out the copy waiting for `sending`, if any, and returns it to be
  // delivered when it proved another message than `sending` (its server id is not `sentId`; any,
  // when there is no answer to come).
  IMSMessage::Ptr settleHeldCopy(const IMSMessage::Ptr& sending, std::optional<std::uint64_t> sentId);
  // Takes the pending sends that match out of the cache and cancels their core packets; the copies
  // that waited for them are delivered when `deliverCopies`.
  void cancelPending(const std::function<bool(const Pending&)>& matches, bool deliverCopies);

  const std::shared_ptr<IMAckAssistant> ackAsistant_;
  mutable std::mutex mutex_;
  std::vector<Pending> sendingCache_;
  // Held while an answer settles its send (out of the cache, row rewritten) and while an arrival of
  // this user's own message is matched against the sends and stored: the answer and the copy then
  // meet in one row, whatever their order. Taken before mutex_.
  std::mutex settleMutex_;
  std::vector<HeldCopy> heldCopies_;  // under settleMutex_
};
