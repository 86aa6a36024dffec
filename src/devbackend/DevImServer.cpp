#include "devbackend/DevImServer.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "devbackend/DevStateFile.h"
#include "devbackend/DevUnservedRecord.h"
#include "devbackend/wire/DevImWire.h"
#include "platform/base/Base64.h"

namespace {

using tcp = asio::ip::tcp;

std::string errorText(const std::string& code) {
  return nlohmann::json{{"code", code}, {"message", "the IM sign-in is refused"}}.dump();
}

// Message contents are bytes; the state file keeps them as Base64 so any byte survives JSON.
std::string encoded(const std::string& bytes) {
  return plat::base64Encode(plat::Data(bytes.begin(), bytes.end()));
}

// Throws when the value is not a string or not Base64; load turns either into its refusal to
// start.
std::string decoded(const nlohmann::json& text) {
  const auto data = plat::base64Decode(text.get<std::string>());
  if (!data) throw std::runtime_error("a message content is not Base64");
  return std::string(data->begin(), data->end());
}

constexpr std::int32_t kQueryOnlineInfoMethod = 20503;
constexpr std::int32_t kSetPushConfigMethod = 0xD100, kDeletePushConfigMethod = 0xD101;
// The platform type an online user is reported on: the phone app's, 2, as it names its own
// points (1 is the desktop client).
constexpr std::uint64_t kPhonePlatform = 2;

// A method as the unserved record names it.
std::string methodName(std::int32_t method) {
  switch (method) {
    case DevImWire::kSyncUnreadMethod:
      return "sync unread (" + std::to_string(method) + ")";
    case DevImWire::kMarkReadMethod:
      return "mark read (" + std::to_string(method) + ")";
    case DevImWire::kReadCursorBatchMethod:
      return "read cursors (" + std::to_string(method) + ")";
    case DevImWire::kRecallMethod:
      return "recall (" + std::to_string(method) + ")";
    case kQueryOnlineInfoMethod:
      return "online info (" + std::to_string(method) + ")";
    case kSetPushConfigMethod:
      return "set push config (" + std::to_string(method) + ")";
    case kDeletePushConfigMethod:
      return "delete push config (" + std::to_string(method) + ")";
    default:
      return "method " + std::to_string(method);
  }
}

}  // namespace

struct DevImServer::Impl {
  // One client's socket with its read and write state. Each pending handler holds a shared pointer
  // to it, so the buffers stay valid until the last handler is gone, even after close has taken
  // the connection out of the set.
  struct Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    // Bytes received and not yet handled: the start of a frame whose rest is still to come, or
    // several frames that arrived together.
    std::string pending;
    std::array<char, 8192> buffer{};
    // Whole frames waiting to be sent, the front one being written. A deque leaves its elements in
    // place when more are added at the back, which the write in flight relies on.
    std::deque<std::string> outbox;
    bool writing = false;
    // 0 until a sign-in succeeds; until then handle refuses requests other than the sign-in, and
    // onlineInfo passes the connection over.
    std::uint64_t uid = 0;
    std::uint64_t pointId = 0;
  };
  using ConnectionPtr = std::shared_ptr<Connection>;

  // Entries are only added at the end, so inbox id n stays at index n - 1. The acknowledged id is
  // kept at or below the number of entries, which lets it serve as an index too.
  struct Inbox {
    std::vector<DevImWire::InboxEntry> entries;  // inbox ids 1, 2, ...
    std::uint64_t acknowledged = 0;
  };

  // Read again at each menu tap, not just at the start, so the seed must outlive the server, as
  // must the directory and the sessions.
  const DevSeed& seed;
  DevDirectory& directory;
  DevSessions& sessions;
  const std::string signingHost;
  const std::filesystem::path stateFile;
  // Where a method this server only acknowledges is told (the record collecting as it was made).
  DevUnservedRecord* const unserved = DevUnservedRecord::collecting();
  // Declared before the acceptor and the connections, whose sockets use it: members are destroyed
  // in reverse order, so it goes after them.
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::atomic<std::uint16_t> port{0};
  std::thread thread;
  std::set<ConnectionPtr> connections;

  mutable std::mutex mutex;  // guards what follows (read by other threads)
  std::map<std::string, std::vector<StoredMessage>> histories;
  std::map<std::uint64_t, Inbox> inboxes;
  // What was stored for each numbered send, so that a repeated one gets the first answer. Entries
  // that come from the state file have no content, only the id, time and sender.
  std::map<std::pair<std::uint64_t, std::uint64_t>, StoredMessage> sentBySeq;  // (uid, msgSeq)
  std::map<std::pair<std::uint64_t, std::string>, std::uint64_t> readCursors;  // (uid, conversation)
  // One counter for the messages of all conversations and for the directory's notices. It is saved
  // with the state, so ids go on rising after a restart.
  std::uint64_t lastMsgId = 0;
  std::uint64_t lastPointId = 0;
  // What the clients tell and ask besides messages: each user's unread total (the push badge),
  // and push configuration.
  std::map<std::uint64_t, std::uint32_t> unreadTotals;
  // Kept in memory only, like the unread totals: save writes neither, so both are empty after a
  // restart.
  std::map<std::uint64_t, std::string> pushConfigs;

  Impl(const DevSeed& s, DevDirectory& d, DevSessions& store, std::string host, std::filesystem::path state)
      : seed(s), directory(d), sessions(store), signingHost(std::move(host)), stateFile(std::move(state)) {}

  // Takes the sessions' clock rather than the system's, so message times follow the same time as
  // the sessions do.
  std::uint32_t serverSeconds() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(sessions.now().time_since_epoch()).count());
  }

  void listen(std::uint16_t wanted) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), wanted);
    acceptor.open(endpoint.protocol());
    // Lets a restarted server take the same port while old connections on it are still winding
    // down.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    // Asked of the socket because a wanted port of 0 leaves the choice to the system. Any failing
    // step here throws, and the constructor turns that into its own error.
    this->port = acceptor.local_endpoint().port();
    accept();
  }

  void accept() {
    // The socket to accept into is made beforehand and joins the set only when a client has
    // arrived. Each accepted client starts the next accept; closing the acceptor ends the chain
    // through the error branch.
    auto connection = std::make_shared<Connection>(io);
    acceptor.async_accept(connection->socket, [self = this, connection](std::error_code ec) {
      if (ec) return;
      std::error_code ignored;
      // Small frames go out at once instead of waiting to be joined with later ones. A failure
      // here is harmless to the protocol and is ignored.
      connection->socket.set_option(tcp::no_delay(true), ignored);
      self->connections.insert(connection);
      self->read(connection);
      self->accept();
    });
  }

  void close(const ConnectionPtr& connection) {
    std::error_code ignored;
    connection->socket.close(ignored);
    // A write in flight still points into the front frame, and its handler may already be queued
    // with success: that handler empties the outbox instead.
    if (!connection->writing) connection->outbox.clear();
    connections.erase(connection);
  }

  // Keeps one read outstanding per connection. The bytes of each read are appended to what was
  // left over, every whole frame is handled in order, and only then is the next read started.
  void read(const ConnectionPtr& connection) {
    connection->socket.async_read_some(
        asio::buffer(connection->buffer), [self = this, connection](std::error_code ec, std::size_t n) {
          if (ec) return self->close(connection);
          connection->pending.append(connection->buffer.data(), n);
          while (const auto header = DevImWire::readHeader(connection->pending)) {
            // Tested before waiting for the body: after a wrong magic the frame borders are lost,
            // and an oversized length would let pending grow while the server waits for it.
            if (header->magic != DevImWire::kMagic || header->length > kMaxBody)
              return self->close(connection);
            // The body is still incomplete, so the header stays in pending and is read again with
            // the next bytes. If a header announces 100 bytes and 60 are there, nothing is erased
            // yet.
            if (connection->pending.size() < DevImWire::kHeaderSize + header->length) break;
            const std::string body = connection->pending.substr(DevImWire::kHeaderSize, header->length);
            // Taken off before the frame is handled, so the loop's next turn starts at the
            // following header.
            connection->pending.erase(0, DevImWire::kHeaderSize + header->length);
            self->handle(connection, header->op, body);
            if (!connection->socket.is_open()) return;
          }
          self->read(connection);
        });
  }

  // To be called on the network thread, or before it starts, since the outbox and the socket have
  // no lock. Frames leave in the order they are queued here.
  void write(const ConnectionPtr& connection, std::string bytes) {
    if (!connection->socket.is_open()) return;
    connection->outbox.push_back(std::move(bytes));
    writeNext(connection);
  }

  void writeNext(const ConnectionPtr& connection) {
    // One write at a time: a second one started on the same socket could mix its bytes into the
    // first. The handler below calls this again until the outbox is empty.
    if (connection->writing || connection->outbox.empty()) return;
    connection->writing = true;
    asio::async_write(connection->socket, asio::buffer(connection->outbox.front()),
                      [self = this, connection](std::error_code ec, std::size_t) {
                        // Reset before the close on the next line, because close empties the
                        // outbox only when no write is in flight.
                        connection->writing = false;
                        if (ec || !connection->socket.is_open()) return self->close(connection);
                        connection->outbox.pop_front();
                        self->writeNext(connection);
                      });
  }

  // Carries the request's own seq back, by which the client can match the answer. It takes no
  // lock, so it may be called with the mutex held.
  void respond(const ConnectionPtr& connection, std::uint32_t seq, const std::string& payload,
               std::int32_t errCode = 0, const std::string& errMsg = {}) {
    write(connection,
          DevImWire::frame(DevImWire::kOpResponse, DevImWire::responseBody(seq, payload, errCode, errMsg)));
  }

  void handle(const ConnectionPtr& connection, std::uint8_t op, const std::string& body) {
    // Heartbeats are answered even before the sign-in. Frames that are neither heartbeats nor
    // requests are dropped without an answer.
    if (op == DevImWire::kOpHeartbeat)
      return write(connection, DevImWire::frame(DevImWire::kOpHeartbeatAck, ""));
    if (op != DevImWire::kOpRequest) return;
    const auto request = DevImWire::decodeRequest(body);
    if (!request) return;  // a malformed body: nothing to answer to
    // The one method open to a connection without a user, so it must stand before the uid test.
    if (request->method == DevImWire::kAuthMethod) return signIn(connection, *request);
    if (connection->uid == 0)
      return respond(connection, request->seq, {}, kErrorUnauthorized, errorText("UC/AUTH_INVALID_TOKEN"));
    switch (request->method) {
      case DevImWire::kSendConvMsgMethod:
        return sendMessage(connection, *request);
      case DevImWire::kGetInboxMethod:
        return fetchInbox(connection, *request);
      case DevImWire::kAckInboxMethod: {
        const auto id = DevImWire::numberField(request->payload, 1).value_or(0);
        {
          const std::lock_guard lock(mutex);
          auto& inbox = inboxes[connection->uid];
          // Moves forward only and not past the last entry. With 5 entries and 3 acknowledged, an
          // id of 9 gives 5 and an id of 2 leaves 3; a missing id counts as 0 and changes nothing.
          const auto acknowledged =
              std::max(inbox.acknowledged, std::min<std::uint64_t>(id, inbox.entries.size()));
          // Saving writes the whole state again, so a repeated acknowledgement skips it.
          if (acknowledged != inbox.acknowledged) {
            inbox.acknowledged = acknowledged;
            save();
          }
        }
        return respond(connection, request->seq, {});
      }
      case DevImWire::kSyncUnreadMethod: {
        const auto total = DevImWire::numberField(request->payload, 1).value_or(0);
        const std::lock_guard lock(mutex);
        unreadTotals[connection->uid] = static_cast<std::uint32_t>(total);
        return respond(connection, request->seq, {});
      }
      case kSetPushConfigMethod:
      case kDeletePushConfigMethod: {
        const std::lock_guard lock(mutex);
        // The payload is kept as it came, without being decoded, and replaces what the user had
        // set before. Deleting when nothing is set is a success too.
        if (request->method == kSetPushConfigMethod)
          pushConfigs[connection->uid] = request->payload;
        else
          pushConfigs.erase(connection->uid);
        return respond(connection, request->seq, {});
      }
      case DevImWire::kRecallMethod:
        return recall(connection, *request);
      case DevImWire::kMarkReadMethod:
        return markRead(connection, *request);
      case DevImWire::kReadCursorBatchMethod:
        return answerReadCursors(connection, *request);
      case kQueryOnlineInfoMethod:
        return respond(connection, request->seq, onlineInfo(request->payload));
      default:
        // The least every other method accepts: an empty success that does nothing, so it is
        // recorded as unserved, as an address no route takes is.
        if (unserved) unserved->remember("IM", methodName(request->method));
        return respond(connection, request->seq, {});
    }
  }

  // Which of the users asked (repeated string uid, field 1) are connected now, each with the
  // platform its connection signed in from (OnlineInfo: uid 1, onlinePlatformType 2).
  std::string onlineInfo(const std::string& payload) {
    // Kept as text because the answer repeats each uid as it was asked, in the order asked.
    std::vector<std::string> asked;
    DevImWire::forEachField(payload, [&](int field, std::uint64_t, const std::string* data) {
      if (field == 1 && data) asked.push_back(*data);
    });
    // A set, so a user connected from two points is reported once for each time asked, not once
    // for each connection.
    std::set<std::uint64_t> online;
    {
      const std::lock_guard lock(mutex);
      for (const auto& connection : connections)
        if (connection->uid != 0) online.insert(connection->uid);
    }
    std::string answer;
    for (const auto& uid : asked) {
      std::uint64_t number = 0;
      try {
        number = std::stoull(uid);
      } catch (const std::exception&) {
        // One uid that is not a number is skipped and the rest still answered: with 7 connected,
        // asking for "7" and "x" yields a single entry, for 7.
        continue;
      }
      if (!online.contains(number)) continue;
      std::string info;
      DevImWire::appendBytes(info, 1, uid);
      DevImWire::appendNumber(info, 2, kPhonePlatform);
      DevImWire::appendBytes(answer, 1, info);
    }
    return answer;
  }

  void signIn(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const std::string uidText = DevImWire::bytesField(request.payload, 1).value_or("");
    // The non-throwing parse gives a discarded value for bad JSON, which is no object and so is
    // refused below with the same error as a missing uid.
    const auto data =
        nlohmann::json::parse(DevImWire::bytesField(request.payload, 3).value_or(""), nullptr, false);
    std::uint64_t uid = 0;
    try {
      uid = std::stoull(uidText);
    } catch (const std::exception&) {
      uid = 0;
    }
    if (uid == 0 || !data.is_object())
      return respond(connection, request.seq, {}, kErrorTokenVerdict, errorText("UC/AUTH_INVALID_TOKEN"));
    const DevMacCredentials credentials{data.value("access_token", std::string()),
                                        data.value("nonce", std::string()), data.value("mac", std::string())};
    // The address is built from the uid claimed in the request, so the credentials are checked
    // against that user's own sign-in address.
    const auto verdict =
        sessions.check(credentials, "POST", "http://" + signingHost + "/id=" + std::to_string(uid));
    // Valid credentials are not enough: they must belong to the uid the client claims, or it would
    // receive another user's inbox.
    if (!verdict || verdict.uid != uid) {
      const std::string code = verdict ? "UC/AUTH_INVALID_TOKEN" : verdict.code;
      return respond(connection, request.seq, {},
                     code == "UC/AUTH_TOKEN_EXPIRED" ? kErrorUnauthorized : kErrorTokenVerdict,
                     errorText(code));
    }
    std::vector<DevImWire::InboxEntry> newest;
    std::uint64_t maxInboxId = 0;
    {
      const std::lock_guard lock(mutex);
      connection->uid = uid;
      // Each successful sign-in takes a new point id, even on a connection that had one. Messages
      // sent from here carry it, which tells the user's points apart.
      connection->pointId = ++lastPointId;
      const auto& inbox = inboxes[uid];
      maxInboxId = inbox.entries.size();
      // An index that doubles as a count: with 10 entries and 4 acknowledged, index 4 holds inbox
      // id 5, the first one unacknowledged. If that leaves more than kPushedOnSignIn entries, only
      // the newest of them are taken.
      const std::size_t first = std::max<std::size_t>(
          inbox.acknowledged,
          inbox.entries.size() > kPushedOnSignIn ? inbox.entries.size() - kPushedOnSignIn : 0);
      newest.assign(
          inbox.entries.begin() + static_cast<std::ptrdiff_t>(std::min(first, inbox.entries.size())),
          inbox.entries.end());
    }
    // Queued before the batch so the client learns its point id first. The batch goes out even
    // when it has no entries, as it also carries the highest inbox id, from which older entries
    // can be fetched.
    respond(connection, request.seq, DevImWire::authResponse(connection->pointId, serverSeconds()));
    write(connection, DevImWire::frame(DevImWire::kOpRequest,
                                       DevImWire::noticeBody(DevImWire::kInboxBatchMethod,
                                                             DevImWire::inboxBatch(newest, 0, maxInboxId))));
  }

  // One message to every recipient's inbox, each with that recipient's next inbox id. Called
  // under the lock; false for a sender outside the conversation.
  struct Delivery {
    std::uint64_t uid;
    DevImWire::InboxEntry entry;
  };
  // Asks for the recipients as seen by this user and looks for the user among them, since a
  // message also goes to its sender.
  bool isMember(const std::string& conversationId, std::uint64_t uid) const {
    const auto members = directory.recipients(conversationId, uid);
    return std::find(members.begin(), members.end(), uid) != members.end();
  }
  // Appends to the history and to the inboxes but neither saves nor sends: the caller saves under
  // the same lock and then passes the deliveries to push. With onlyTo set, that one user's inbox
  // alone gets the message.
  bool store(std::uint64_t sender, std::uint64_t senderPoint, const std::string& conversationId,
             std::string content, StoredMessage& stored, std::vector<Delivery>& deliveries,
             std::optional<std::uint64_t> onlyTo = std::nullopt) {
    // Tested before anything changes, so a refused message uses up no id and leaves no trace.
    if (!isMember(conversationId, sender)) return false;
    auto members = directory.recipients(conversationId, sender);
    if (onlyTo) members = {*onlyTo};
    const bool group = directory.isGroupConversation(conversationId);
    stored.convMsgId = ++lastMsgId;
    // The second goes into the upper 32 bits and the id's lower 32 bits below it, so messages of
    // one second still differ and sort by id. Second 1 with id 7 gives 4294967296 + 7 =
    // 4294967303.
    stored.msgTime = (static_cast<std::uint64_t>(serverSeconds()) << 32) + (stored.convMsgId & 0xFFFFFFFF);
    stored.senderUid = sender;
    stored.content = std::move(content);
    // 0 stands for a message to the whole conversation.
    stored.onlyTo = onlyTo.value_or(0);
    histories[conversationId].push_back(stored);
    // The sender's own inbox gets the message too, from the point that sent it: the user's other
    // points and a fresh install show both sides of the chat, while the sending point knows it
    // as its own and only acknowledges it.
    for (const auto member : members) {
      auto& inbox = inboxes[member];
      DevImWire::InboxEntry entry;
      entry.conversationId = conversationId;
      entry.senderUid = sender;
      entry.senderPoint = senderPoint;
      // Must be taken before the entry is added: the first entry of an empty inbox gets id 1.
      entry.inboxId = inbox.entries.size() + 1;
      entry.convMsgId = stored.convMsgId;
      entry.msgTime = stored.msgTime;
      entry.convType = group ? 1 : 0;
      entry.content = stored.content;
      inbox.entries.push_back(entry);
      deliveries.push_back({member, std::move(entry)});
    }
    return true;
  }

  // The directory's notices into their users' inboxes, pushed from the server's own thread (the
  // connections are its alone). Called on any thread.
  void deliverNotices(const std::vector<DevDirectory::Notice>& notices) {
    // Notices go into the inboxes only, not into a history, and share the message id counter. The
    // mutex is taken here and is not recursive, so a caller must not hold it.
    std::vector<Delivery> deliveries;
    {
      const std::lock_guard lock(mutex);
      for (const auto& notice : notices) {
        auto& inbox = inboxes[notice.uid];
        DevImWire::InboxEntry entry;
        entry.conversationId = notice.conversationId;
        entry.senderUid = notice.sender;
        entry.inboxId = inbox.entries.size() + 1;
        entry.convMsgId = ++lastMsgId;
        entry.msgTime = (static_cast<std::uint64_t>(serverSeconds()) << 32) + (entry.convMsgId & 0xFFFFFFFF);
        entry.convType = notice.group ? 1 : 0;
        entry.read = notice.read;
        entry.content = DevImWire::noticeContent(notice.body);
        inbox.entries.push_back(entry);
        deliveries.push_back({notice.uid, std::move(entry)});
      }
      save();
    }
    // The handler owns the deliveries, because it may run after this call has returned.
    asio::post(io, [self = this, deliveries = std::move(deliveries)] { self->push(deliveries); });
  }

  // Runs on the network thread, as it walks the connections. Every signed-in connection of a
  // recipient gets the entry, the sending one included; a user who is not connected finds it in
  // the inbox later.
  void push(const std::vector<Delivery>& deliveries) {
    for (const auto& delivery : deliveries) {
      const std::string notice = DevImWire::frame(
          DevImWire::kOpRequest,
          DevImWire::noticeBody(DevImWire::kInboxNoticeMethod, DevImWire::inboxEntry(delivery.entry),
                                DevImWire::conversationAddress(delivery.entry.conversationId)));
      for (const auto& other : connections)
        if (other->uid == delivery.uid) write(other, notice);
    }
  }

  void sendMessage(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const std::uint64_t sender = connection->uid;
    const auto msgSeq = DevImWire::numberField(request.payload, 4);
    StoredMessage stored;
    std::vector<Delivery> deliveries;
    {
      const std::lock_guard lock(mutex);
      // A client that missed the answer sends again with the same number. The second send finds
      // the first one's id and time, answers with them, and pushes nothing because the deliveries
      // stay empty. A send without a number is stored each time.
      const auto repeated = msgSeq ? sentBySeq.find({sender, *msgSeq}) : sentBySeq.end();
      if (repeated != sentBySeq.end()) {
        stored = repeated->second;
      } else {
        if (!store(sender, connection->pointId, request.conversationId,
                   DevImWire::bytesField(request.payload, 1).value_or(""), stored, deliveries)) {
          return respond(connection, request.seq, {}, kErrorTokenVerdict, "not a member of the conversation");
        }
        if (msgSeq) sentBySeq[{sender, *msgSeq}] = stored;
        // After the tap itself is stored, so the reply gets the later id and follows it in the
        // follower's inbox.
        answerMenuTap(sender, request.conversationId, stored.content, deliveries);
        // Done before the answer is queued, so the state is written before the client hears of
        // success.
        save();
      }
    }
    respond(connection, request.seq, DevImWire::sendAnswer(stored.convMsgId, stored.msgTime));
    push(deliveries);
  }

  // The sender takes back one of its messages, named by its time in the conversation the request
  // addresses. Each member's copies learn it from the recall command in their inboxes; a copy
  // installed later reads the entry itself as recalled.
  void recall(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const std::uint64_t sender = connection->uid;
    const auto msgTime = DevImWire::numberField(request.payload, 1);
    const std::string& conversationId = request.conversationId;
    std::vector<Delivery> deliveries;
    {
      const std::lock_guard lock(mutex);
      // Points into the history's vector, so it holds only until something is added to that
      // vector.
      StoredMessage* target = nullptr;
      if (msgTime)
        for (auto& m : histories[conversationId])
          if (m.msgTime == *msgTime && m.senderUid == sender) target = &m;
      if (!target)
        return respond(connection, request.seq, {}, kErrorTokenVerdict, "no such message of yours");
      // Asked before anything is marked: a refused recall changes nothing, now or after a restart.
      if (!isMember(conversationId, sender))
        return respond(connection, request.seq, {}, kErrorTokenVerdict, "not a member of the conversation");
      // Recalling the same message again is answered as a success but adds no second command and
      // pushes nothing.
      if (!target->recalled) {
        target->recalled = true;
        // Copied out along with the marking, since inbox entries are found by message id within
        // the conversation. Every member's copy is marked, whether or not that member is
        // connected.
        const std::uint64_t recalledId = target->convMsgId;
        for (auto& [uid, inbox] : inboxes)
          for (auto& entry : inbox.entries)
            if (entry.conversationId == conversationId && entry.convMsgId == recalledId)
              entry.recalled = true;
        StoredMessage command;
        // `target` is not used past here: the command joins the same history.
        store(sender, connection->pointId, conversationId, DevImWire::recallContent(conversationId, *msgTime),
              command, deliveries);
        save();
      }
    }
    std::string answer;
    // Reading msgTime is valid here: without one no target is found, and the method has already
    // returned.
    DevImWire::appendNumber(answer, 1, *msgTime);
    respond(connection, request.seq, answer);
    push(deliveries);
  }

  // A point read a conversation up to a message: the user's cursor moves on (never back) and the
  // user's other points are told, so their unread counts go too.
  void markRead(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const auto convMsgId = DevImWire::numberField(request.payload, 1).value_or(0);
    const std::string& conversationId = request.conversationId;
    bool moved = false;
    {
      const std::lock_guard lock(mutex);
      // The cursor is the user's own and tells nothing of the conversation: no membership asked.
      auto& cursor = readCursors[{connection->uid, conversationId}];
      // With the cursor at 12, reading up to 10 changes nothing and reading up to 15 moves it to
      // 15. A request without an id counts as 0 and so never moves it.
      if (convMsgId > cursor) {
        cursor = convMsgId;
        moved = true;
        save();
      }
    }
    respond(connection, request.seq, {});
    if (!moved) return;
    const std::string notice =
        DevImWire::frame(DevImWire::kOpRequest,
                         DevImWire::noticeBody(DevImWire::kReadNoticeMethod, DevImWire::readNotice(convMsgId),
                                               DevImWire::conversationAddress(conversationId)));
    // The reading point itself is left out, as it has its answer. Nothing is queued for points
    // that are away; they can ask through answerReadCursors.
    for (const auto& other : connections)
      if (other->uid == connection->uid && other != connection) write(other, notice);
  }

  // The user's read cursors of the conversations asked for, those the user read at all.
  void answerReadCursors(const ConnectionPtr& connection, const DevImWire::Request& request) {
    std::vector<std::pair<std::string, std::uint64_t>> cursors;
    {
      const std::lock_guard lock(mutex);
      DevImWire::forEachField(request.payload, [&](int field, std::uint64_t, const std::string* data) {
        if (field != 1 || !data) return;
        const auto conversationId = DevImWire::bytesField(*data, 1).value_or("");
        // Looked up with find, so asking about an unread conversation does not create a cursor for
        // it.
        const auto found = readCursors.find({connection->uid, conversationId});
        if (found != readCursors.end()) cursors.emplace_back(conversationId, found->second);
      });
    }
    respond(connection, request.seq, DevImWire::readCursors(cursors));
  }

  // A follower's tap on an account's menu item comes as an event message naming the item's key;
  // the account answers that follower alone with its reply for the key. Called under the lock.
  void answerMenuTap(std::uint64_t sender, const std::string& conversationId, const std::string& content,
                     std::vector<Delivery>& deliveries) {
    const auto account = directory.officialAccountOf(conversationId);
    // Only event messages in an account's conversation count, and the account's own messages are
    // passed over so that it does not answer itself.
    if (!account || sender == *account || content.rfind("Content-Type:event/xml", 0) != 0) return;
    // Compiled once, at the first tap. For "<eventkey>help</eventkey>" the captured group is
    // "help", which is compared with the reply keys exactly.
    static const std::regex key("<eventkey>([^<]*)</eventkey>");
    std::smatch found;
    if (!std::regex_search(content, found, key)) return;
    for (const auto& a : seed.officialAccounts)
      if (a.conversationId == conversationId)
        for (const auto& [item, reply] : a.replies)
          if (item == found[1].str()) {
            StoredMessage answer;
            // Sent from point 0, as no client connection sent it, and added to the caller's
            // deliveries so that both messages are pushed together. The first matching key wins; a
            // key without a reply gets no answer.
            store(*account, 0, conversationId, DevImWire::textContent(reply), answer, deliveries, sender);
            return;
          }
  }

  void fetchInbox(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const auto from = DevImWire::numberField(request.payload, 1).value_or(0);
    const auto limit = DevImWire::numberField(request.payload, 2).value_or(0);
    std::vector<DevImWire::InboxEntry> page;
    {
      const std::lock_guard lock(mutex);
      const auto& entries = inboxes[connection->uid].entries;
      // Goes from the newest entry asked for down to older ones. With 5 entries, from 9 and limit
      // 2 give ids 5 and 4. Stopping at 1 keeps the unsigned id from going below 0; a missing from
      // or limit gives an empty page.
      for (std::uint64_t id = std::min<std::uint64_t>(from, entries.size()); id >= 1 && page.size() < limit;
           --id)
        page.push_back(entries[id - 1]);
    }
    respond(connection, request.seq, DevImWire::inboxPage(page));
  }

  // The whole state as JSON, written beside and renamed so a crash leaves the last whole file.
  // Called under the lock.
  void save() const {
    // Without a path the server keeps its state in memory only.
    if (stateFile.empty()) return;
    nlohmann::json json = {{"version", 1}, {"last_msg_id", lastMsgId}};
    auto& histories_ = json["histories"] = nlohmann::json::object();
    for (const auto& [conversation, messages] : histories) {
      auto& list = histories_[conversation] = nlohmann::json::array();
      for (const auto& m : messages) {
        list.push_back({{"id", m.convMsgId},
                        {"time", m.msgTime},
                        {"sender", m.senderUid},
                        {"content", encoded(m.content)}});
        // Written only when set; load takes a missing only_to as 0 and a missing recalled as
        // false.
        if (m.onlyTo != 0) list.back()["only_to"] = m.onlyTo;
        if (m.recalled) list.back()["recalled"] = true;
      }
    }
    auto& inboxes_ = json["inboxes"] = nlohmann::json::object();
    for (const auto& [uid, inbox] : inboxes) {
      auto entries = nlohmann::json::array();
      for (const auto& e : inbox.entries) {
        // The inbox id is not written: the order in the list gives it, so load must read the
        // entries in this order.
        entries.push_back({{"conversation", e.conversationId},
                           {"sender", e.senderUid},
                           {"point", e.senderPoint},
                           {"id", e.convMsgId},
                           {"time", e.msgTime},
                           {"type", e.convType},
                           {"content", encoded(e.content)}});
        if (e.recalled) entries.back()["recalled"] = true;
      }
      inboxes_[std::to_string(uid)] = {{"acknowledged", inbox.acknowledged}, {"entries", std::move(entries)}};
    }
    auto& read = json["read"] = nlohmann::json::array();
    for (const auto& [key, cursor] : readCursors)
      read.push_back({{"uid", key.first}, {"conversation", key.second}, {"cursor", cursor}});
    auto& sent = json["sent"] = nlohmann::json::array();
    // Id and time are all that a repeated send is answered with, so the content is not written a
    // second time.
    for (const auto& [key, m] : sentBySeq)
      sent.push_back({{"sender", key.first}, {"seq", key.second}, {"id", m.convMsgId}, {"time", m.msgTime}});
    // A failed write keeps the last whole file and is told; the messages stay served from memory.
    DevStateFile::save(stateFile, json, "IM state");
  }

  // False when there is no state file yet. Throws when one is there and cannot be read: the
  // backend then refuses to start rather than write over it.
  bool load() {
    // Returning false is what makes the constructor store the seed. It is called before the
    // network thread starts, so it takes no lock.
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return false;
    std::ifstream in(stateFile, std::ios::binary);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    const auto refuse = [&](const std::string& why) {
      return std::runtime_error("cannot read the IM state " + stateFile.string() + " (" + why +
                                "); --reset starts again from the seed");
    };
    // Text that does not parse, a value that is no object and an unknown or missing version are
    // all refused here, before any member is filled.
    if (json.is_discarded() || !json.is_object() || json.value("version", 0) != 1)
      throw refuse("not its JSON");
    // A missing key, a wrong type or a bad number throws inside, and each ends as the same refusal
    // naming the file.
    try {
      lastMsgId = json.at("last_msg_id").get<std::uint64_t>();
      for (const auto& [conversation, messages] : json.at("histories").items())
        for (const auto& m : messages)
          histories[conversation].push_back(
              {m.at("id").get<std::uint64_t>(), m.at("time").get<std::uint64_t>(),
               m.at("sender").get<std::uint64_t>(), decoded(m.at("content")),
               m.value("only_to", std::uint64_t{0}), m.value("recalled", false)});
      for (const auto& [uid, inbox] : json.at("inboxes").items()) {
        auto& target = inboxes[std::stoull(uid)];
        for (const auto& e : inbox.at("entries")) {
          DevImWire::InboxEntry entry;
          entry.conversationId = e.at("conversation").get<std::string>();
          entry.senderUid = e.at("sender").get<std::uint64_t>();
          entry.senderPoint = e.at("point").get<std::uint64_t>();
          // Counted again from the position, which restores the rule that id n lies at index n -
          // 1.
          entry.inboxId = target.entries.size() + 1;
          entry.convMsgId = e.at("id").get<std::uint64_t>();
          entry.msgTime = e.at("time").get<std::uint64_t>();
          entry.convType = e.at("type").get<std::uint32_t>();
          entry.content = decoded(e.at("content"));
          entry.recalled = e.value("recalled", false);
          target.entries.push_back(std::move(entry));
        }
        // Cut to the number of entries read, so a larger stored value cannot point past the end of
        // the inbox.
        target.acknowledged =
            std::min<std::uint64_t>(inbox.at("acknowledged").get<std::uint64_t>(), target.entries.size());
      }
      // A state written before read cursors were kept has none.
      for (const auto& r : json.value("read", nlohmann::json::array()))
        readCursors[{r.at("uid").get<std::uint64_t>(), r.at("conversation").get<std::string>()}] =
            r.at("cursor").get<std::uint64_t>();
      for (const auto& m : json.at("sent")) {
        StoredMessage stored{m.at("id").get<std::uint64_t>(),
                             m.at("time").get<std::uint64_t>(),
                             m.at("sender").get<std::uint64_t>(),
                             {}};
        sentBySeq[{stored.senderUid, m.at("seq").get<std::uint64_t>()}] = stored;
      }
    } catch (const std::exception& e) {
      throw refuse(e.what());
    }
    return true;
  }

  // Runs on the network thread. The acceptor goes first so no new client joins, and stopping the
  // loop last lets its thread end even with handlers still waiting.
  void shutDown() {
    std::error_code ignored;
    acceptor.close(ignored);
    // Walks a copy, because close erases from the set and would invalidate the iterator.
    for (const auto& connection : std::set<ConnectionPtr>(connections))
      close(connection);
    io.stop();
  }
};

DevImServer::DevImServer(const DevSeed& seed, DevDirectory& directory, DevSessions& sessions,
                         std::uint16_t port, std::string signingHost, std::filesystem::path stateFile)
    : impl_(std::make_unique<Impl>(seed, directory, sessions, std::move(signingHost), std::move(stateFile))) {
  // The seed is stored only when there is no state file, so an earlier run's messages are neither
  // doubled nor replaced.
  if (!impl_->load()) {
    const std::lock_guard lock(impl_->mutex);
    for (const auto& message : seed.history) {
      // A picture or voice whose file nobody made (a server started without the content
      // service) is left out rather than delivered as an empty line.
      if (message.content.empty() && message.text.empty()) continue;
      StoredMessage stored;
      std::vector<Impl::Delivery> ignored;
      const std::string content =
          message.content.empty() ? DevImWire::textContent(message.text) : message.content;
      // Nobody is connected yet, so the deliveries are dropped: the entries wait in the inboxes
      // for a sign-in. A seed message whose sender is not a member is left out, as the result is
      // not looked at.
      impl_->store(message.senderUid, 0, message.conversationId, content, stored, ignored);
    }
    // Written at once, so the next start finds these messages with the same ids instead of storing
    // the seed again.
    impl_->save();
  }
  try {
    impl_->listen(port);
  } catch (const std::system_error& e) {
    throw std::runtime_error(std::string("the IM access server cannot listen on 127.0.0.1: ") + e.what());
  }
  // Started after listen, whose pending accept gives the loop work; without any, run would return
  // at once.
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
  // Set last, when the server is ready to store notices and the loop can push them.
  directory.setNoticeSink([impl = impl_.get()](const std::vector<DevDirectory::Notice>& notices) {
    impl->deliverNotices(notices);
  });
}

DevImServer::~DevImServer() {
  // The order matters: first the directory drops its pointer to this server, then the connections
  // are closed on the thread that owns them, then that thread is joined. Only after that may impl_
  // go, since the handlers use it through a plain pointer.
  impl_->directory.setNoticeSink(nullptr);
  asio::post(impl_->io, [impl = impl_.get()] { impl->shutDown(); });
  impl_->thread.join();
}

std::uint16_t DevImServer::port() const {
  // Atomic, so it is read without the lock from any thread.
  return impl_->port;
}

// Returns a copy made under the lock, so the caller can keep it while new messages arrive.
// Recalled messages and those to a single user are included with their marks; an unknown
// conversation gives an empty list.
std::vector<DevImServer::StoredMessage> DevImServer::history(const std::string& conversationId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->histories.find(conversationId);
  return it == impl_->histories.end() ? std::vector<StoredMessage>{} : it->second;
}

// The id of the last message the user read in the conversation, or 0 when there is no cursor.
std::uint64_t DevImServer::readCursor(std::uint64_t uid, const std::string& conversationId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->readCursors.find({uid, conversationId});
  return it == impl_->readCursors.end() ? 0 : it->second;
}

// The user's highest acknowledged inbox id, or 0 for a user without an inbox; asking does not
// create one.
std::uint64_t DevImServer::acknowledged(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->inboxes.find(uid);
  return it == impl_->inboxes.end() ? 0 : it->second.acknowledged;
}
