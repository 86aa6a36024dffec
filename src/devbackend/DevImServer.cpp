#include "devbackend/DevImServer.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <thread>

#include "devbackend/wire/DevImWire.h"

namespace {

using tcp = asio::ip::tcp;

std::string errorText(const std::string& code) {
  return nlohmann::json{{"code", code}, {"message", "the IM sign-in is refused"}}.dump();
}

}  // namespace

struct DevImServer::Impl {
  struct Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    std::string pending;
    std::array<char, 8192> buffer{};
    std::deque<std::string> outbox;
    bool writing = false;
    std::uint64_t uid = 0;
    std::uint64_t pointId = 0;
  };
  using ConnectionPtr = std::shared_ptr<Connection>;

  struct Inbox {
    std::vector<DevImWire::InboxEntry> entries;  // inbox ids 1, 2, ...
    std::uint64_t acknowledged = 0;
  };

  const DevSeed& seed;
  DevSessions& sessions;
  const std::string signingHost;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::atomic<std::uint16_t> port{0};
  std::thread thread;
  std::set<ConnectionPtr> connections;

  mutable std::mutex mutex;  // guards what follows (read by other threads)
  std::map<std::string, std::vector<StoredMessage>> histories;
  std::map<std::uint64_t, Inbox> inboxes;
  std::map<std::pair<std::uint64_t, std::uint64_t>, StoredMessage> sentBySeq;  // (uid, msgSeq)
  std::uint64_t lastMsgId = 0;
  std::uint64_t lastPointId = 0;

  Impl(const DevSeed& s, DevSessions& store, std::string host)
      : seed(s), sessions(store), signingHost(std::move(host)) {}

  std::uint32_t serverSeconds() const {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(sessions.now().time_since_epoch()).count());
  }

  void listen(std::uint16_t wanted) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), wanted);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    this->port = acceptor.local_endpoint().port();
    accept();
  }

  void accept() {
    auto connection = std::make_shared<Connection>(io);
    acceptor.async_accept(connection->socket, [self = this, connection](std::error_code ec) {
      if (ec) return;
      std::error_code ignored;
      connection->socket.set_option(tcp::no_delay(true), ignored);
      self->connections.insert(connection);
      self->read(connection);
      self->accept();
    });
  }

  void close(const ConnectionPtr& connection) {
    std::error_code ignored;
    connection->socket.close(ignored);
    connection->outbox.clear();
    connections.erase(connection);
  }

  void read(const ConnectionPtr& connection) {
    connection->socket.async_read_some(
        asio::buffer(connection->buffer), [self = this, connection](std::error_code ec, std::size_t n) {
          if (ec) return self->close(connection);
          connection->pending.append(connection->buffer.data(), n);
          while (const auto header = DevImWire::readHeader(connection->pending)) {
            if (header->magic != DevImWire::kMagic || header->length > kMaxBody)
              return self->close(connection);
            if (connection->pending.size() < DevImWire::kHeaderSize + header->length) break;
            const std::string body = connection->pending.substr(DevImWire::kHeaderSize, header->length);
            connection->pending.erase(0, DevImWire::kHeaderSize + header->length);
            self->handle(connection, header->op, body);
            if (!connection->socket.is_open()) return;
          }
          self->read(connection);
        });
  }

  void write(const ConnectionPtr& connection, std::string bytes) {
    if (!connection->socket.is_open()) return;
    connection->outbox.push_back(std::move(bytes));
    writeNext(connection);
  }

  void writeNext(const ConnectionPtr& connection) {
    if (connection->writing || connection->outbox.empty()) return;
    connection->writing = true;
    asio::async_write(connection->socket, asio::buffer(connection->outbox.front()),
                      [self = this, connection](std::error_code ec, std::size_t) {
                        connection->writing = false;
                        if (ec) return self->close(connection);
                        connection->outbox.pop_front();
                        self->writeNext(connection);
                      });
  }

  void respond(const ConnectionPtr& connection, std::uint32_t seq, const std::string& payload,
               std::int32_t errCode = 0, const std::string& errMsg = {}) {
    write(connection,
          DevImWire::frame(DevImWire::kOpResponse, DevImWire::responseBody(seq, payload, errCode, errMsg)));
  }

  void handle(const ConnectionPtr& connection, std::uint8_t op, const std::string& body) {
    if (op == DevImWire::kOpHeartbeat)
      return write(connection, DevImWire::frame(DevImWire::kOpHeartbeatAck, ""));
    if (op != DevImWire::kOpRequest) return;
    const auto request = DevImWire::decodeRequest(body);
    if (!request) return;  // a malformed body: nothing to answer to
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
          inbox.acknowledged =
              std::max(inbox.acknowledged, std::min<std::uint64_t>(id, inbox.entries.size()));
        }
        return respond(connection, request->seq, {});
      }
      default:
        return respond(connection, request->seq, {});  // the least every other method accepts
    }
  }

  void signIn(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const std::string uidText = DevImWire::bytesField(request.payload, 1).value_or("");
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
    const auto verdict =
        sessions.check(credentials, "POST", "http://" + signingHost + "/id=" + std::to_string(uid));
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
      connection->pointId = ++lastPointId;
      const auto& inbox = inboxes[uid];
      maxInboxId = inbox.entries.size();
      const std::size_t first = std::max<std::size_t>(
          inbox.acknowledged,
          inbox.entries.size() > kPushedOnSignIn ? inbox.entries.size() - kPushedOnSignIn : 0);
      newest.assign(
          inbox.entries.begin() + static_cast<std::ptrdiff_t>(std::min(first, inbox.entries.size())),
          inbox.entries.end());
    }
    respond(connection, request.seq, DevImWire::authResponse(connection->pointId, serverSeconds()));
    write(connection, DevImWire::frame(DevImWire::kOpRequest,
                                       DevImWire::noticeBody(DevImWire::kInboxBatchMethod,
                                                             DevImWire::inboxBatch(newest, 0, maxInboxId))));
  }

  void sendMessage(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const DevFriendship* conversation = seed.conversation(request.conversationId);
    const std::uint64_t sender = connection->uid;
    if (!conversation || (conversation->first != sender && conversation->second != sender))
      return respond(connection, request.seq, {}, kErrorTokenVerdict, "not a member of the conversation");
    const std::uint64_t receiver = conversation->first == sender ? conversation->second : conversation->first;
    const auto msgSeq = DevImWire::numberField(request.payload, 4);
    StoredMessage stored;
    DevImWire::InboxEntry entry;
    bool repeated = false;
    {
      const std::lock_guard lock(mutex);
      if (msgSeq) {
        if (const auto it = sentBySeq.find({sender, *msgSeq}); it != sentBySeq.end()) {
          stored = it->second;
          repeated = true;
        }
      }
      if (!repeated) {
        stored.convMsgId = ++lastMsgId;
        stored.msgTime =
            (static_cast<std::uint64_t>(serverSeconds()) << 32) + (stored.convMsgId & 0xFFFFFFFF);
        stored.senderUid = sender;
        stored.content = DevImWire::bytesField(request.payload, 1).value_or("");
        histories[conversation->conversationId].push_back(stored);
        if (msgSeq) sentBySeq[{sender, *msgSeq}] = stored;
        auto& inbox = inboxes[receiver];
        entry.conversationId = conversation->conversationId;
        entry.senderUid = sender;
        entry.senderPoint = connection->pointId;
        entry.inboxId = inbox.entries.size() + 1;
        entry.convMsgId = stored.convMsgId;
        entry.msgTime = stored.msgTime;
        entry.content = stored.content;
        inbox.entries.push_back(entry);
      }
    }
    respond(connection, request.seq, DevImWire::sendAnswer(stored.convMsgId, stored.msgTime));
    if (repeated) return;
    const std::string notice =
        DevImWire::frame(DevImWire::kOpRequest,
                         DevImWire::noticeBody(DevImWire::kInboxNoticeMethod, DevImWire::inboxEntry(entry),
                                               DevImWire::conversationAddress(entry.conversationId)));
    for (const auto& other : connections)
      if (other->uid == receiver) write(other, notice);
  }

  void fetchInbox(const ConnectionPtr& connection, const DevImWire::Request& request) {
    const auto from = DevImWire::numberField(request.payload, 1).value_or(0);
    const auto limit = DevImWire::numberField(request.payload, 2).value_or(0);
    std::vector<DevImWire::InboxEntry> page;
    {
      const std::lock_guard lock(mutex);
      const auto& entries = inboxes[connection->uid].entries;
      for (std::uint64_t id = std::min<std::uint64_t>(from, entries.size()); id >= 1 && page.size() < limit;
           --id)
        page.push_back(entries[id - 1]);
    }
    respond(connection, request.seq, DevImWire::inboxPage(page));
  }

  void shutDown() {
    std::error_code ignored;
    acceptor.close(ignored);
    for (const auto& connection : std::set<ConnectionPtr>(connections))
      close(connection);
    io.stop();
  }
};

DevImServer::DevImServer(const DevSeed& seed, DevSessions& sessions, std::uint16_t port,
                         std::string signingHost)
    : impl_(std::make_unique<Impl>(seed, sessions, std::move(signingHost))) {
  try {
    impl_->listen(port);
  } catch (const std::system_error& e) {
    throw std::runtime_error(std::string("the IM access server cannot listen on 127.0.0.1: ") + e.what());
  }
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

DevImServer::~DevImServer() {
  asio::post(impl_->io, [impl = impl_.get()] { impl->shutDown(); });
  impl_->thread.join();
}

std::uint16_t DevImServer::port() const {
  return impl_->port;
}

std::vector<DevImServer::StoredMessage> DevImServer::history(const std::string& conversationId) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->histories.find(conversationId);
  return it == impl_->histories.end() ? std::vector<StoredMessage>{} : it->second;
}

std::uint64_t DevImServer::acknowledged(std::uint64_t uid) const {
  const std::lock_guard lock(impl_->mutex);
  const auto it = impl_->inboxes.find(uid);
  return it == impl_->inboxes.end() ? 0 : it->second.acknowledged;
}
