/*
 * Carries framed packets over a single TCP connection, split over three places of execution. The
 * shared I/O thread does the socket work, the connection's serial socket queue handles the timer,
 * the framing and the loss, and the callback queue runs the owner's blocks. Address, timeout,
 * blocks and callback queue must be set before connect(). An instance serves one connection: its
 * loss is reported at most once and disconnect() silences it for good, so a new attempt needs a
 * new instance.
 */
#include "im/sdk/core/connection/IMSocketConnection.h"

#include <array>
#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/socket/IMSocketBuffer.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/net/NetworkPolicy.h"

namespace {

// One I/O thread for every IM socket of the process; its handlers only move bytes and hand
// events to the connections' own queues. Every connection holds it, so a connection that goes
// with the process's statics (a shared service manager made before the first socket) still
// closes on a live context.
class IoService {
 public:
  static std::shared_ptr<IoService> shared() {
    static const auto service = std::make_shared<IoService>();
    return service;
  }
  // The work guard keeps run() from returning while there is nothing to do; without it the thread
  // could end before the first socket is opened.
  IoService() : io_(std::make_shared<asio::io_context>()), guard_(asio::make_work_guard(*io_)) {
    // The thread holds the context too: when the last holder is a handler on this thread, the
    // context must outlive the run that handler is part of.
    thread_ = std::thread([io = io_] { io->run(); });
  }
  asio::io_context& io() { return *io_; }
  ~IoService() {
    guard_.reset();
    io_->stop();
    if (thread_.get_id() == std::this_thread::get_id()) {
      // A thread cannot join itself; its run ends after this handler and lets the context go.
      thread_.detach();
    } else {
      thread_.join();
    }
  }

 private:
  // Declared before guard_ and thread_, which are built from it; members are initialised in the
  // order of declaration.
  const std::shared_ptr<asio::io_context> io_;
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::thread thread_;
};

// Keeps the system's error number as the code, from which the client can tell a shortage of
// descriptors or memory from other failures.
plat::Error socketError(const std::error_code& ec) {
  auto info = plat::Value::dictionary();
  info.set("NSLocalizedDescription", plat::Value(ec.message()));
  return plat::Error(IMSocketConnection::kSocketErrorDomain, ec.value(), info);
}

}  // namespace

// Pending handlers hold this part by shared pointer, so it can outlive the IMSocketConnection. The
// way back, owner, is weak, so that the two do not keep each other alive.
struct IMSocketConnection::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(std::shared_ptr<IMOutPacketProtobufCreatManager> f)
      : service(IoService::shared()),
        io(service->io()),
        socket(io),
        resolver(io),
        socketQueue(plat::DispatchQueue::serial(kSocketQueueLabel)),
        factory(std::move(f)) {}

  // Stands before socket and resolver so that it is released after them: both need a live I/O
  // context while they are destroyed.
  const std::shared_ptr<IoService> service;
  asio::io_context& io;
  // socket, resolver, writes and writing belong to the I/O thread.
  asio::ip::tcp::socket socket;
  asio::ip::tcp::resolver resolver;
  // A running async_write reads straight from the front string, so that entry stays until the
  // write ends. Appending to a std::deque does not move its elements.
  std::deque<std::string> writes;
  bool writing = false;
  std::array<char, 16 * 1024> readBuffer{};

  const plat::DispatchQueuePtr socketQueue;
  const std::shared_ptr<IMOutPacketProtobufCreatManager> factory;
  std::weak_ptr<IMSocketConnection> owner;
  // Set by disconnect() and by the destructor and not cleared again.
  std::atomic<bool> delegateRemoved{false};
  std::atomic<bool> connected{false};
  // The loss is reported once, whatever ends the connection first.
  std::atomic<bool> lossReported{false};

  // socketQueue only.
  plat::DispatchQueuePtr callbackQueue;
  std::unique_ptr<IMSocketBuffer> buffer;
  plat::TimerHandle connectTimer;

  // Runs an event of the socket on the socket queue, unless the delegate is gone.
  template <class F>
  void toSocketQueue(F f) {
    socketQueue->async([self = shared_from_this(), f = std::move(f)]() mutable {
      // The flag is checked when the event runs, not when it is queued, so events already waiting
      // at the time of disconnect() are dropped too.
      if (self->delegateRemoved.load()) return;
      auto connection = self->owner.lock();
      if (!connection) return;
      f(connection);
    });
  }

  // Posted, because socket and resolver may be touched on the I/O thread only. Closing ends
  // pending operations with operation_aborted, which fail() then sorts out. Errors are ignored,
  // since shutting down a socket that is not connected fails as a matter of course.
  void close() {
    asio::post(io, [self = shared_from_this()] {
      std::error_code ignored;
      self->resolver.cancel();
      self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      self->socket.close(ignored);
      self->connected.store(false);
    });
  }

  void fail(const std::error_code& ec) {
    // Aborts that follow a wanted disconnect stay silent. After a connect timeout the delegate is
    // still in place, so the abort passes here and is stopped by lossReported in didDisconnect.
    if (ec == asio::error::operation_aborted && delegateRemoved.load()) return;
    connected.store(false);
    toSocketQueue([ec](const std::shared_ptr<IMSocketConnection>& c) { c->didDisconnect(socketError(ec)); });
  }

  void startRead() {
    socket.async_read_some(
        asio::buffer(readBuffer), [self = shared_from_this()](std::error_code ec, std::size_t n) {
          if (ec) {
            self->fail(ec);
            return;
          }
          // The bytes are copied out first, because the next read fills the same buffer. It may
          // finish before these bytes are handled; the serial socket queue keeps the order.
          std::string bytes(self->readBuffer.data(), n);
          self->startRead();
          self->toSocketQueue([bytes = std::move(bytes)](const std::shared_ptr<IMSocketConnection>& c) {
            c->didRead(bytes);
          });
        });
  }

  void startWrite() {
    // One write runs at a time. async_write may take several socket writes for one string, and a
    // second one in between would mix the bytes of two packets.
    if (writing || writes.empty() || !socket.is_open()) return;
    writing = true;
    asio::async_write(socket, asio::buffer(writes.front()),
                      [self = shared_from_this()](std::error_code ec, std::size_t) {
                        self->writing = false;
                        if (ec) {
                          // Bytes still waiting go with the connection; they are not carried over
                          // to another.
                          self->writes.clear();
                          self->fail(ec);
                          return;
                        }
                        self->writes.pop_front();
                        self->startWrite();
                      });
  }
};

std::shared_ptr<IMSocketConnection> IMSocketConnection::create(
    std::shared_ptr<IMOutPacketProtobufCreatManager> factory) {
  std::shared_ptr<IMSocketConnection> connection(new IMSocketConnection(std::move(factory)));
  // The weak pointer can be set only once a shared pointer owns the object. Without it
  // toSocketQueue would drop every event.
  connection->impl_->owner = connection;
  return connection;
}

IMSocketConnection::IMSocketConnection(std::shared_ptr<IMOutPacketProtobufCreatManager> factory)
    : impl_(std::make_shared<Impl>(std::move(factory))) {}

IMSocketConnection::~IMSocketConnection() {
  impl_->delegateRemoved.store(true);
  impl_->close();
}

IMSocketConnection& IMSocketConnection::setHost(std::string host) {
  host_ = std::move(host);
  return *this;
}
IMSocketConnection& IMSocketConnection::setPort(std::uint16_t port) {
  port_ = port;
  return *this;
}
IMSocketConnection& IMSocketConnection::setTimeout(double seconds) {
  timeout_ = seconds;
  return *this;
}
IMSocketConnection& IMSocketConnection::setDidConnectBlock(ConnectBlock block) {
  connectBlock_ = std::move(block);
  return *this;
}
IMSocketConnection& IMSocketConnection::setDidDisconnectBlock(DisconnectBlock block) {
  disconnectBlock_ = std::move(block);
  return *this;
}
IMSocketConnection& IMSocketConnection::setReadPacketBlock(ReadPacketBlock block) {
  readBlock_ = std::move(block);
  return *this;
}
IMSocketConnection& IMSocketConnection::setCallBackQueue(plat::DispatchQueuePtr queue) {
  // callbackQueue belongs to the socket queue, so the change is queued there and events ahead of
  // it still see the old value. Null ends the delivery to the blocks.
  impl_->socketQueue->async([impl = impl_, queue = std::move(queue)] { impl->callbackQueue = queue; });
  return *this;
}

void IMSocketConnection::connect() {
  if (host_.empty() || port_ == 0) {
    // Reported through the queue like any other loss, so the disconnect block does not run inside
    // connect().
    impl_->socketQueue->async(
        [self = shared_from_this()] { self->didDisconnect(plat::Error(kErrorDomain, kErrorNoAddress)); });
    return;
  }
  IM_CORE_LOG_INFO("connecting to {}:{}", host_, port_);
  // One limit covers both the name look-up and the connect; zero or less sets none.
  if (timeout_ > 0) {
    const auto due = std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(timeout_));
    impl_->socketQueue->async([impl = impl_, due] {
      // The timer handle is stored in impl, so the timer's work holds impl weakly to avoid a
      // cycle.
      impl->connectTimer = impl->socketQueue->schedule(due, [weak = std::weak_ptr<Impl>(impl)] {
        auto self = weak.lock();
        // connected is set on the I/O thread before didConnect gets to cancel the timer, so a
        // timer that fires in between must not end the fresh connection.
        if (!self || self->connected.load() || self->delegateRemoved.load()) return;
        self->close();
        if (auto c = self->owner.lock())
          c->didDisconnect(plat::Error(kSocketErrorDomain, kErrorConnectTimeout));
      });
    });
  }
  // A host the policy refuses ends like a failed look-up, and the loss it reports cancels the
  // timer armed above.
  if (!plat::NetworkPolicy::mayConnectTo(host_)) {
    asio::post(impl_->io, [impl = impl_] { impl->fail(asio::error::host_not_found); });
    return;
  }
  asio::post(impl_->io, [impl = impl_, host = host_, port = port_] {
    const auto connectTo = [impl](const auto& endpoints) {
      // The socket is opened here first: a socket the range connect cannot open (no descriptor
      // left) would end it as "cancelled", where the error says what is short.
      std::error_code refused;
      // The first endpoint's protocol, IPv4 or IPv6, decides the kind of socket. An empty list is
      // left for async_connect to refuse.
      if (!impl->socket.is_open() && std::begin(endpoints) != std::end(endpoints))
        impl->socket.open(asio::ip::tcp::endpoint(*std::begin(endpoints)).protocol(), refused);
      if (refused) {
        impl->fail(refused);
        return;
      }
      asio::async_connect(
          impl->socket, endpoints, [impl](std::error_code ec, const asio::ip::tcp::endpoint& ep) {
            if (ec) {
              impl->fail(ec);
              return;
            }
            // Set before startWrite and on the thread where writeData checks it: strings queued
            // while connecting leave now, and later ones start by themselves.
            impl->connected.store(true);
            // The read handler cannot run before this handler returns, so didConnect is queued
            // ahead of the first didRead, which needs the buffer that didConnect creates.
            impl->startRead();
            impl->startWrite();
            // Passes on the numeric address that answered, not the name that was looked up.
            impl->toSocketQueue([host = ep.address().to_string(),
                                 port = ep.port()](const std::shared_ptr<IMSocketConnection>& c) {
              c->didConnect(host, port);
            });
          });
    };
    // An address given in numbers needs no look-up (whose worker thread and descriptors a
    // crowded device may not have).
    std::error_code notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) {
      connectTo(std::vector<asio::ip::tcp::endpoint>{{address, port}});
      return;
    }
    impl->resolver.async_resolve(
        host, std::to_string(port),
        [impl, connectTo](std::error_code ec, const asio::ip::tcp::resolver::results_type& results) {
          if (ec) {
            impl->fail(ec);
            return;
          }
          connectTo(results);
        });
  });
}

void IMSocketConnection::disconnect() {
  IM_CORE_LOG_INFO("disconnecting from {}:{}", host_, port_);
  // Set at once rather than through a queue, so no further socket event gets past it. Blocks
  // already handed to the callback queue can still run, which is why the client compares the
  // connection it gets with its current one.
  impl_->delegateRemoved.store(true);
  impl_->socketQueue->async([impl = impl_] { impl->connectTimer.cancel(); });
  impl_->close();
}

bool IMSocketConnection::isConnected() const {
  return impl_->connected.load();
}

void IMSocketConnection::writeData(std::string bytes) {
  if (bytes.empty()) return;
  asio::post(impl_->io, [impl = impl_, bytes = std::move(bytes)]() mutable {
    impl->writes.push_back(std::move(bytes));
    // Before the connection is up the string just waits, and the connect handler starts the
    // writing.
    if (impl->connected.load()) impl->startWrite();
  });
}

void IMSocketConnection::didConnect(const std::string& host, std::uint16_t port) {
  impl_->connectTimer.cancel();
  // Each connection starts with an empty buffer, and bytes are framed only once it exists.
  impl_->buffer = std::make_unique<IMSocketBuffer>(impl_->factory);
  auto queue = impl_->callbackQueue;
  if (!queue || !connectBlock_) return;
  // Only a weak pointer is queued, so a connection released before its turn runs no block.
  queue->async([weak = weak_from_this(), host, port] {
    auto self = weak.lock();
    if (self && self->connectBlock_) self->connectBlock_(self, host, port);
  });
}

void IMSocketConnection::didRead(const std::string& bytes) {
  IM_CORE_LOG_DEBUG("read {} bytes", bytes.size());
  auto queue = impl_->callbackQueue;
  if (!queue || !readBlock_ || !impl_->buffer) return;
  plat::Error error;
  // TCP keeps no packet borders, so one read may complete no packet, one or several.
  auto packets = impl_->buffer->processData(bytes, &error);
  // Packets returned together with an error are not delivered.
  if (error) {
    IM_CORE_LOG_ERROR("framing error {}: {}", error.code, error.localizedDescription());
    // A broken stream is not read any further.
    impl_->close();
    didDisconnect(error);
    return;
  }
  if (packets.empty()) return;
  // The packets of one read travel in a single task, which keeps their order.
  queue->async([weak = weak_from_this(), packets = std::move(packets)] {
    auto self = weak.lock();
    if (!self) return;
    for (const auto& packet : packets) {
      // Caught for each packet, so a std::exception from one handler does not cost the packets
      // after it.
      try {
        IM_CORE_LOG_INFO("received cmd={} op={}", packet->getCmdName(), packet->getOpName());
        if (self->readBlock_) self->readBlock_(self, packet);
      } catch (const std::exception& e) {
        IM_CORE_LOG_ERROR("handling a received packet failed: {}", e.what());
      }
    }
  });
}

// Runs on the socket queue and may be called more than once for the same connection.
void IMSocketConnection::didDisconnect(const plat::Error& error) {
  impl_->connectTimer.cancel();
  impl_->buffer.reset();
  // After a timeout, the aborted connect brings a second call, which ends here. The loss counts as
  // reported even when no queue or block is there to take it.
  if (impl_->lossReported.exchange(true)) return;
  auto queue = impl_->callbackQueue;
  if (!queue || !disconnectBlock_) return;
  queue->async([weak = weak_from_this(), error] {
    auto self = weak.lock();
    if (self && self->disconnectBlock_) self->disconnectBlock_(self, error);
  });
}
