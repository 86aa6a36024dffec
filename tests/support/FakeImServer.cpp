#include "support/FakeImServer.h"

#include "support/Gate.h"

#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "devbackend/wire/DevImWire.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"

namespace {

std::optional<FakeImServer::Request> decodeClientRequest(const std::string& body) {
  const auto decoded = DevImWire::decodeRequest(body);
  if (!decoded) return std::nullopt;
  FakeImServer::Request request;
  request.op = FakeImServer::kOpRequest;
  request.method = decoded->method;
  request.seq = decoded->seq;
  request.payload = decoded->payload;
  request.conversationId = decoded->conversationId;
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
  bool closingAtOnce = false;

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
      bool closing = false;
      {
        std::lock_guard lock(mutex);
        ++connections;
        closing = closingAtOnce;
      }
      if (closing) {
        closeClient();
        socket->close(ignored);
        changed.notify_all();
        accept();
        return;
      }
      client = socket;
      pending.clear();
      outbox.clear();
      writing = false;
      {
        std::lock_guard lock(mutex);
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
    if (packet.op == kOpRequest) request = decodeClientRequest(packet.body);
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
    return support::waitBounded(changed, lock, bound, done);
  }
};

FakeImServer::FakeImServer(std::chrono::seconds lifetime) : impl_(std::make_shared<Impl>()) {
  impl_->listen();
  impl_->lifetime.expires_after(lifetime);
  impl_->lifetime.async_wait([impl = impl_.get()](std::error_code ec) {
    if (!ec) impl->shutDown();  // a test that hangs does not keep the server
  });
  impl_->thread = std::thread([impl = impl_.get()] {
    const support::Gate::HeldBy held(impl);
    impl->io.run();
  });
}

FakeImServer::~FakeImServer() {
  stop();
}

void FakeImServer::stop() {
  if (!impl_->thread.joinable()) return;
  support::Gate::releaseHeldBy(impl_.get(), "the IM server's stop");
  asio::post(impl_->io, [impl = impl_.get()] { impl->shutDown(); });
  impl_->thread.join();
  support::Gate::forgetHolder(impl_.get());
}

std::uint16_t FakeImServer::port() const {
  return impl_->port;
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

void FakeImServer::setClosingAtOnce(bool closing) {
  std::lock_guard lock(impl_->mutex);
  impl_->closingAtOnce = closing;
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
