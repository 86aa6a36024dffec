#include "support/FakeImServer.h"

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace {

void putVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void putKey(std::string& out, int field, int wireType) {
  putVarint(out, static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(wireType));
}

void putUint(std::string& out, int field, std::uint64_t value) {
  putKey(out, field, 0);
  putVarint(out, value);
}

void putSint32(std::string& out, int field, std::int32_t value) {
  putUint(out, field,
          static_cast<std::uint32_t>((static_cast<std::uint32_t>(value) << 1) ^
                                     static_cast<std::uint32_t>(value >> 31)));
}

// A message of two numbers in fields 1 and 2, as several answers are.
std::string twoNumbers(std::uint64_t first, std::uint64_t second) {
  std::string message;
  putUint(message, 1, first);
  putUint(message, 2, second);
  return message;
}

void putBytes(std::string& out, int field, const std::string& bytes) {
  putKey(out, field, 2);
  putVarint(out, bytes.size());
  out += bytes;
}

// Walks the fields of one encoded message; false when it is malformed.
bool forEachField(
    const std::string& bytes,
    const std::function<void(int field, std::uint64_t number, const std::string* data)>& visit) {
  std::size_t at = 0;
  auto varint = [&](std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= bytes.size()) return false;
      const auto byte = static_cast<unsigned char>(bytes[at++]);
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return true;
    }
    return false;
  };
  while (at < bytes.size()) {
    std::uint64_t key = 0;
    if (!varint(key)) return false;
    const int field = static_cast<int>(key >> 3);
    switch (key & 7) {
      case 0: {
        std::uint64_t value = 0;
        if (!varint(value)) return false;
        visit(field, value, nullptr);
        break;
      }
      case 1:
        if (bytes.size() - at < 8) return false;
        at += 8;
        break;
      case 2: {
        std::uint64_t length = 0;
        if (!varint(length) || length > bytes.size() - at) return false;
        const std::string data = bytes.substr(at, length);
        at += length;
        visit(field, 0, &data);
        break;
      }
      case 5:
        if (bytes.size() - at < 4) return false;
        at += 4;
        break;
      default:
        return false;
    }
  }
  return true;
}

// The conversation id an address holds, when it addresses a conversation (resource type 4).
std::string conversationOf(const std::string& uri) {
  std::uint64_t resourceType = 0;
  std::string resource;
  forEachField(uri, [&](int field, std::uint64_t number, const std::string* data) {
    if (field == 5 && !data) resourceType = number;
    if (field == 6 && data) resource = *data;
  });
  if (resourceType != 4) return {};
  std::string id;
  forEachField(resource, [&](int field, std::uint64_t, const std::string* data) {
    if (field == 1 && data) id = *data;
  });
  return id;
}

std::optional<FakeImServer::Request> decodeRequest(const std::string& body) {
  std::optional<std::string> first;
  std::optional<std::string> target;
  if (!forEachField(body,
                    [&](int field, std::uint64_t, const std::string* data) {
                      if (field == 10 && data && !first) first = *data;
                      if (field == 2 && data && !target) target = *data;
                    }) ||
      !first)
    return std::nullopt;
  FakeImServer::Request request;
  if (target) request.conversationId = conversationOf(*target);
  request.op = FakeImServer::kOpRequest;
  if (!forEachField(*first, [&](int field, std::uint64_t number, const std::string* data) {
        if (field == 3 && !data) {
          const auto raw = static_cast<std::uint32_t>(number);
          request.method = static_cast<std::int32_t>((raw >> 1) ^ (~(raw & 1) + 1));
        } else if (field == 4 && !data) {
          request.seq = static_cast<std::uint32_t>(number);
        } else if (field == 10 && data) {
          request.payload = *data;
        }
      }))
    return std::nullopt;
  return request;
}

}  // namespace

struct FakeImServer::Impl {
  using tcp = asio::ip::tcp;

  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::atomic<std::uint16_t> port{0};
  asio::steady_timer lifetime{io};
  std::shared_ptr<tcp::socket> client;
  std::string pending;
  std::array<char, 8192> buffer{};
  std::deque<std::string> outbox;
  bool writing = false;
  std::thread thread;

  mutable std::mutex mutex;  // guards what follows
  std::condition_variable changed;
  std::vector<Packet> packets;
  std::vector<Request> requests;
  std::size_t heartbeats = 0;
  int connections = 0;
  bool hasClient = false;
  AuthAnswer authAnswer;
  std::deque<AuthAnswer> scriptedAuth;
  std::map<std::int32_t, Rule> rules;
  std::map<std::int32_t, std::deque<Rule>> scriptedRules;
  std::vector<std::pair<Request, Rule>> withheld;
  bool answerHeartbeats = true;
  bool splitBytes = false;

  void listen() {
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port.load());
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    port = acceptor.local_endpoint().port();
    accept();
  }

  void accept() {
    auto socket = std::make_shared<tcp::socket>(io);
    acceptor.async_accept(*socket, [this, socket](std::error_code ec) {
      if (ec) return;
      std::error_code ignored;
      socket->set_option(tcp::no_delay(true), ignored);
      if (client) client->close(ignored);
      client = socket;
      pending.clear();
      outbox.clear();
      writing = false;
      {
        std::lock_guard lock(mutex);
        ++connections;
        hasClient = true;
      }
      changed.notify_all();
      read(socket);
      accept();
    });
  }

  void closeClient() {
    std::error_code ignored;
    if (client) client->close(ignored);
    client.reset();
    outbox.clear();
    writing = false;
    {
      std::lock_guard lock(mutex);
      hasClient = false;
    }
    changed.notify_all();
  }

  void read(const std::shared_ptr<tcp::socket>& socket) {
    socket->async_read_some(asio::buffer(buffer), [this, socket](std::error_code ec, std::size_t n) {
      if (socket != client) return;
      if (ec) {
        closeClient();
        return;
      }
      pending.append(buffer.data(), n);
      while (pending.size() >= 8) {
        const auto* b = reinterpret_cast<const unsigned char*>(pending.data());
        const std::uint32_t size =
            b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
        if (pending.size() < 8 + static_cast<std::size_t>(size)) break;
        Packet packet{b[3], pending.substr(8, size)};
        pending.erase(0, 8 + static_cast<std::size_t>(size));
        handle(packet);
      }
      read(socket);
    });
  }

  void handle(const Packet& packet) {
    std::optional<Request> request;
    if (packet.op == kOpRequest) request = decodeRequest(packet.body);
    std::optional<AuthAnswer> auth;
    std::optional<Rule> rule;
    bool ackHeartbeat = false;
    {
      std::lock_guard lock(mutex);
      packets.push_back(packet);
      if (packet.op == kOpHeartbeat) {
        ++heartbeats;
        ackHeartbeat = answerHeartbeats;
      }
      if (request) {
        request->connection = connections;
        requests.push_back(*request);
        if (request->method == kAuthMethod) {
          if (!scriptedAuth.empty()) {
            auth = scriptedAuth.front();
            scriptedAuth.pop_front();
          } else {
            auth = authAnswer;
          }
        } else {
          auto& queued = scriptedRules[request->method];
          if (!queued.empty()) {
            rule = std::move(queued.front());
            queued.pop_front();
          } else {
            auto it = rules.find(request->method);
            rule = it == rules.end() ? Rule{} : it->second;
          }
          if (rule->mode == Mode::Withhold) {
            withheld.emplace_back(*request, *rule);
            rule.reset();
          }
        }
      }
    }
    changed.notify_all();
    if (ackHeartbeat) write(frame(kOpHeartbeatAck, ""));
    if (auth && !auth->silent)
      write(frame(kOpResponse, responseBody(request->seq,
                                            auth->errCode == 0 ? authResponse(auth->pointId, auth->serverTime)
                                                               : std::string(),
                                            auth->errCode, auth->errMsg)));
    if (rule) answerWith(*request, *rule);
  }

  void answerWith(const Request& request, const Rule& rule) {
    const std::string payload = rule.payload ? rule.payload(request) : std::string();
    const std::uint32_t seq = rule.mode == Mode::Misnumber ? request.seq + 100'000 : request.seq;
    const std::string bytes = frame(kOpResponse, responseBody(seq, payload, rule.errCode, rule.errMsg));
    write(bytes);
    if (rule.mode == Mode::Duplicate) write(bytes);
  }

  // On the io thread: queues the bytes behind what is being written.
  void write(const std::string& bytes) {
    if (!client || bytes.empty()) return;
    bool split;
    {
      std::lock_guard lock(mutex);
      split = splitBytes;
    }
    if (split) {
      for (char c : bytes)
        outbox.emplace_back(1, c);
    } else {
      outbox.push_back(bytes);
    }
    writeNext();
  }

  void writeNext() {
    if (writing || outbox.empty() || !client) return;
    writing = true;
    auto socket = client;
    asio::async_write(*socket, asio::buffer(outbox.front()), [this, socket](std::error_code ec, std::size_t) {
      if (socket != client) return;
      writing = false;
      if (ec) {
        closeClient();
        return;
      }
      outbox.pop_front();
      writeNext();
    });
  }

  void shutDown() {
    std::error_code ignored;
    lifetime.cancel();
    acceptor.close(ignored);
    closeClient();
    io.stop();
  }

  template <class F>
  bool waitFor(std::chrono::milliseconds bound, F done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, bound, done);
  }
};

FakeImServer::FakeImServer(std::chrono::seconds lifetime) : impl_(std::make_shared<Impl>()) {
  impl_->listen();
  impl_->lifetime.expires_after(lifetime);
  impl_->lifetime.async_wait([impl = impl_.get()](std::error_code ec) {
    if (!ec) impl->shutDown();  // a test that hangs does not keep the server
  });
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

FakeImServer::~FakeImServer() {
  asio::post(impl_->io, [impl = impl_.get()] { impl->shutDown(); });
  impl_->thread.join();
}

std::uint16_t FakeImServer::port() const {
  return impl_->port;
}

std::string FakeImServer::header(std::uint8_t op, std::uint32_t length, std::uint16_t magic) {
  std::string bytes;
  bytes.push_back(static_cast<char>(magic & 0xFF));
  bytes.push_back(static_cast<char>(magic >> 8));
  bytes.push_back(3);
  bytes.push_back(static_cast<char>(op));
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  return bytes;
}

std::string FakeImServer::frame(std::uint8_t op, const std::string& body, std::uint16_t magic) {
  return header(op, static_cast<std::uint32_t>(body.size()), magic) + body;
}

std::string FakeImServer::responseBody(std::uint32_t seq, const std::string& payload, std::int32_t errCode,
                                       const std::string& errMsg) {
  std::string response;
  putUint(response, 1, seq);
  if (errCode != 0) putSint32(response, 3, errCode);
  if (!errMsg.empty()) putBytes(response, 4, errMsg);
  if (!payload.empty()) putBytes(response, 10, payload);
  std::string body;
  putBytes(body, 10, response);
  return body;
}

std::string FakeImServer::noticeBody(std::int32_t methodId, const std::string& payload,
                                     const std::string& from) {
  std::string request;
  putSint32(request, 3, methodId);
  putBytes(request, 10, payload);
  std::string body;
  if (!from.empty()) putBytes(body, 1, from);
  putBytes(body, 10, request);
  return body;
}

std::string FakeImServer::authResponse(std::uint64_t pointId, std::uint32_t serverTime) {
  return twoNumbers(pointId, serverTime);
}

std::string FakeImServer::kickedOffline(const std::string& reason) {
  std::string message;
  putBytes(message, 1, reason);
  return message;
}

std::string FakeImServer::userPointAddress(std::uint64_t uid, std::uint64_t pointId,
                                           std::uint32_t platformType) {
  std::string point;
  putBytes(point, 1, std::to_string(uid));
  putUint(point, 2, pointId);
  putUint(point, 3, platformType);
  std::string uri;
  putUint(uri, 5, 1);
  putBytes(uri, 6, point);
  return uri;
}

std::string FakeImServer::conversationAddress(const std::string& conversationId) {
  std::string resource;
  putBytes(resource, 1, conversationId);
  std::string uri;
  putBytes(uri, 2, "disp");
  putUint(uri, 5, 4);
  putBytes(uri, 6, resource);
  return uri;
}

std::string FakeImServer::inboxEntry(const InboxEntry& entry) {
  std::string message;
  putBytes(message, 1, userPointAddress(entry.senderUid, entry.senderPoint, entry.senderPlatform));
  putUint(message, 2, entry.inboxId);
  putUint(message, 3, entry.convMsgId);
  putUint(message, 4, entry.msgTime);
  putUint(message, 5, entry.convType);
  putUint(message, 6, entry.read);
  putUint(message, 7, entry.listen);
  putUint(message, 8, entry.ack);
  putBytes(message, 9, entry.conversationId);
  putBytes(message, 11, entry.content);
  if (entry.recalled) putUint(message, 12, 1);
  return message;
}

std::string FakeImServer::inboxBatch(const std::vector<InboxEntry>& entries, std::uint32_t remain,
                                     std::uint64_t maxInboxId) {
  std::string message = inboxPage(entries);
  putUint(message, 2, remain);
  putUint(message, 3, maxInboxId);
  return message;
}

std::string FakeImServer::inboxPage(const std::vector<InboxEntry>& entries) {
  std::string message;
  for (const auto& entry : entries)
    putBytes(message, 1, inboxEntry(entry));
  return message;
}

std::string FakeImServer::readNotice(std::uint64_t convMsgId) {
  std::string message;
  putUint(message, 1, convMsgId);
  return message;
}

std::string FakeImServer::sendAnswer(std::uint64_t msgId, std::uint64_t msgTime) {
  return twoNumbers(msgId, msgTime);
}

std::string FakeImServer::readCursors(const std::vector<std::pair<std::string, std::uint64_t>>& cursors) {
  std::string message;
  for (const auto& [conversationId, cursor] : cursors) {
    std::string conversation;
    putBytes(conversation, 1, conversationId);
    std::string entry;
    putBytes(entry, 1, conversation);
    putUint(entry, 2, cursor);
    putBytes(message, 1, entry);
  }
  return message;
}

std::string FakeImServer::textContent(const std::string& text) {
  return "Content-Type:text/plain\r\n\r\n" + text;
}

std::string FakeImServer::recallContent(const std::string& conversationId, std::uint64_t msgTime) {
  return "Content-Type:ctl/json\r\n\r\n{\"cmd\":\"RECALL_MESSAGE\",\"conv_id\":\"" + conversationId +
         "\",\"msg_time\":\"" + std::to_string(msgTime) + "\"}";
}

std::optional<std::uint64_t> FakeImServer::numberField(const std::string& message, int wanted) {
  std::optional<std::uint64_t> value;
  forEachField(message, [&](int field, std::uint64_t number, const std::string* data) {
    if (field == wanted && !data && !value) value = number;
  });
  return value;
}

std::optional<std::string> FakeImServer::bytesField(const std::string& message, int wanted) {
  std::optional<std::string> value;
  forEachField(message, [&](int field, std::uint64_t, const std::string* data) {
    if (field == wanted && data && !value) value = *data;
  });
  return value;
}

void FakeImServer::setAuthAnswer(AuthAnswer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->authAnswer = std::move(answer);
}

void FakeImServer::scriptAuth(AuthAnswer answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->scriptedAuth.push_back(std::move(answer));
}

void FakeImServer::setRule(std::int32_t method, Rule rule) {
  std::lock_guard lock(impl_->mutex);
  impl_->rules[method] = std::move(rule);
}

void FakeImServer::scriptRule(std::int32_t method, Rule rule) {
  std::lock_guard lock(impl_->mutex);
  impl_->scriptedRules[method].push_back(std::move(rule));
}

void FakeImServer::setAnswerHeartbeats(bool answer) {
  std::lock_guard lock(impl_->mutex);
  impl_->answerHeartbeats = answer;
}

void FakeImServer::setSplitBytes(bool split) {
  std::lock_guard lock(impl_->mutex);
  impl_->splitBytes = split;
}

void FakeImServer::setRefusing(bool refusing) {
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  asio::post(impl_->io, [impl = impl_.get(), refusing, done] {
    std::error_code ignored;
    if (refusing && impl->acceptor.is_open()) {
      impl->acceptor.close(ignored);
    } else if (!refusing && !impl->acceptor.is_open()) {
      impl->listen();
    }
    done->set_value();
  });
  finished.wait_for(std::chrono::seconds(5));
}

std::size_t FakeImServer::releaseWithheld(std::optional<std::int32_t> method) {
  std::vector<std::pair<Request, Rule>> release;
  {
    std::lock_guard lock(impl_->mutex);
    auto& held = impl_->withheld;
    for (auto it = held.begin(); it != held.end();) {
      if (!method || it->first.method == *method) {
        release.push_back(std::move(*it));
        it = held.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& [request, rule] : release) {
    rule.mode = Mode::Answer;
    asio::post(impl_->io, [impl = impl_.get(), request, rule] { impl->answerWith(request, rule); });
  }
  return release.size();
}

std::size_t FakeImServer::withheldCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->withheld.size();
}

void FakeImServer::send(const std::string& bytes) {
  asio::post(impl_->io, [impl = impl_.get(), bytes] { impl->write(bytes); });
}

void FakeImServer::sendNotice(std::int32_t methodId, const std::string& payload, const std::string& from) {
  send(frame(kOpRequest, noticeBody(methodId, payload, from)));
}

void FakeImServer::sendKickedOffline(const std::string& reason) {
  sendNotice(kKickedOfflineMethod, kickedOffline(reason));
}

void FakeImServer::sendInboxNotice(const InboxEntry& entry) {
  sendNotice(kInboxNoticeMethod, inboxEntry(entry), conversationAddress(entry.conversationId));
}

void FakeImServer::sendInboxBatch(const std::vector<InboxEntry>& entries, std::uint32_t remain,
                                  std::uint64_t maxInboxId) {
  sendNotice(kInboxBatchMethod, inboxBatch(entries, remain, maxInboxId));
}

void FakeImServer::sendReadNotice(const std::string& conversationId, std::uint64_t convMsgId) {
  sendNotice(kReadNoticeMethod, readNotice(convMsgId), conversationAddress(conversationId));
}

void FakeImServer::sendHeartbeat() {
  send(frame(kOpHeartbeat, ""));
}

void FakeImServer::answer(std::uint32_t seq, const std::string& payload, std::int32_t errCode) {
  send(frame(kOpResponse, responseBody(seq, payload, errCode)));
}

void FakeImServer::dropClient() {
  asio::post(impl_->io, [impl = impl_.get()] { impl->closeClient(); });
}

bool FakeImServer::waitForPackets(std::size_t count, std::chrono::milliseconds bound) {
  return impl_->waitFor(bound, [&] { return impl_->packets.size() >= count; });
}

bool FakeImServer::waitForConnections(int count, std::chrono::milliseconds bound) {
  return impl_->waitFor(bound, [&] { return impl_->connections >= count; });
}

bool FakeImServer::waitForRequests(std::int32_t method, std::size_t count, std::chrono::milliseconds bound) {
  return impl_->waitFor(bound, [&] {
    std::size_t n = 0;
    for (const auto& request : impl_->requests)
      n += request.method == method;
    return n >= count;
  });
}

bool FakeImServer::waitForClientGone(std::chrono::milliseconds bound) {
  return impl_->waitFor(bound, [&] { return !impl_->hasClient; });
}

std::vector<FakeImServer::Packet> FakeImServer::received() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->packets;
}

std::vector<FakeImServer::Request> FakeImServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

std::vector<FakeImServer::Request> FakeImServer::requests(std::int32_t method) const {
  std::vector<Request> out;
  for (auto& request : requests())
    if (request.method == method) out.push_back(request);
  return out;
}

std::size_t FakeImServer::heartbeatsReceived() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->heartbeats;
}

int FakeImServer::connections() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}

bool FakeImServer::hasClient() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->hasClient;
}
