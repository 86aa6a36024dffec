/*
 * Runs one TCP connection attempt at a time for a user's packet chain. Start and stop requests go
 * over the service queue to the status assistant, while startConnect drops the old connection,
 * builds a new one and dials the address the host provider picks. Once TCP is up, the address is
 * remembered and the usability assistant sends the sign-in packet. Received packets pass that
 * assistant first and then go up the chain; a loss is told to the chain first and then to the
 * assistant.
 */
#include "im/sdk/core/connection/IMSocketClient.h"

#include <exception>
#include <mutex>

#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/connection/IMHostProvider.h"
#include "im/sdk/core/connection/IMSocketConnection.h"
#include "im/sdk/core/connection/IMSocketStatusAssistant.h"
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"
#include "im/sdk/core/manager/IMCoreManager.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/socket/IMSocketBuffer.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Shortage.h"

namespace {
std::mutex refresherMutex;
std::shared_ptr<IMTokenRefresher>& refresherSlot() {
  static std::shared_ptr<IMTokenRefresher> refresher;
  return refresher;
}
// A plain function, since the reset registry takes its hook as a template argument and the setter
// needs a parameter.
void clearTokenRefresher() {
  IMSocketClient::setTokenRefresher(nullptr);
}

}  // namespace

IMSocketClient::IMSocketClient(std::shared_ptr<IMCoreContext> context)
    : IMSocketClientBase(std::move(context)),
      hostProvider_(std::make_shared<IMHostProvider>()),
      statusAssistant_(std::make_shared<IMSocketStatusAssistant>(this->context())),
      usabilityAssistant_(std::make_shared<IMSocketUsabilityAssistant>(this->context())) {}

// disconnect() silences the connection before closing it, so socket events still on their way end
// there.
IMSocketClient::~IMSocketClient() {
  if (connection_) connection_->disconnect();
}

void IMSocketClient::install() {
  IMCoreManager::setSocketClientFactory([](const std::shared_ptr<IMCoreContext>& context) {
    return IMPacketProcessChainB::create<IMSocketClient>(nullptr, context);
  });
}

void IMSocketClient::setTokenRefresher(std::shared_ptr<IMTokenRefresher> refresher) {
  plat::ResetRegistry::addOnce<&clearTokenRefresher>();
  std::lock_guard lock(refresherMutex);
  // Null removes the refresher. A caller that has fetched the old one keeps it alive through its
  // own shared pointer.
  refresherSlot() = std::move(refresher);
}

std::shared_ptr<IMTokenRefresher> IMSocketClient::tokenRefresher() {
  std::lock_guard lock(refresherMutex);
  return refresherSlot();
}

// The assistants need a shared pointer to this client, and shared_from_this() does not work inside
// the constructor, so the wiring waits until the object is owned.
void IMSocketClient::didAttach() {
  auto self = std::static_pointer_cast<IMSocketClient>(shared_from_this());
  statusAssistant_->setPeers(self, usabilityAssistant_);
  usabilityAssistant_->setPeers(self, statusAssistant_);
}

void IMSocketClient::start() {
  // The queued work keeps the client alive until it has run.
  context()->serviceQueue()->async(
      [self = shared_from_this(), status = statusAssistant_] { status->start(); });
}

void IMSocketClient::stop() {
  context()->serviceQueue()->async(
      [self = shared_from_this(), status = statusAssistant_] { status->stop(); });
}

std::int64_t IMSocketClient::getStatus() const {
  return statusAssistant_->getStatus();
}

void IMSocketClient::startConnect() {
  clearConnection();
  // The number ties a queued failure to its start. If start 3 fails and start 4 begins before the
  // failure is handled, 3 no longer equals attempts_ and the failure is dropped instead of
  // disturbing the new attempt.
  const std::uint64_t attempt = ++attempts_;
  try {
    buildConnection();
    connect();
  } catch (const std::exception& error) {
    const auto shortage = plat::shortageOf(error);
    // Exceptions that are not a shortage of this device go on to the caller.
    if (!shortage) throw;
    // This device, not the server, lacks what a connection takes (descriptors, memory, a thread):
    // the attempt fails as a lost connection does, once the start it is part of has ended (which
    // stops the timers), and is tried again on the back-off.
    IM_CORE_LOG_ERROR("the IM connection could not start: {} ({})", shortage, error.what());
    // connection_ is still null when creating it was what threw.
    if (connection_) connection_->setCallBackQueue(nullptr);
    connection_.reset();
    const auto failure = plat::Error::withDescription(kStartErrorDomain, kErrorShortage, shortage);
    auto weak = std::weak_ptr<IMSocketClient>(std::static_pointer_cast<IMSocketClient>(shared_from_this()));
    context()->serviceQueue()->async([weak, attempt, failure] {
      const auto self = weak.lock();
      if (!self || self->attempts_ != attempt || self->connection_) return;
      self->usabilityAssistant_->reportConnectionError(failure);
      self->processDidDisconnectToHost();
      self->usabilityAssistant_->didDisconnect();
    });
  }
}

void IMSocketClient::stopConnect() {
  clearConnection();
}

// Only the counter returns to the configured address. An address remembered as working still comes
// first in getAvailableURL.
void IMSocketClient::resetHost() {
  hostProvider_->resetRetryIndex();
}

// A connection ended by disconnect() does not report its own loss, so the chain is told here. The
// notice also goes out when there was no connection, so the elements above must cope with repeated
// ones.
void IMSocketClient::clearConnection() {
  if (connection_) {
    connection_->setCallBackQueue(nullptr);
    connection_->disconnect();
    connection_.reset();
  }
  processDidDisconnectToHost();
}

void IMSocketClient::buildConnection() {
  connection_ = IMSocketConnection::create(context()->factory());
  // The client owns the connection and the connection stores these blocks; a strong pointer in
  // them would be a cycle that keeps both alive.
  auto weak = std::weak_ptr<IMSocketClient>(std::static_pointer_cast<IMSocketClient>(shared_from_this()));
  connection_->setDidConnectBlock(
      [weak](const std::shared_ptr<IMSocketConnection>& c, const std::string& host, std::uint16_t port) {
        auto self = weak.lock();
        if (!self) return;
        if (c != self->connection_) {
          IM_CORE_LOG_ERROR("delegate method error");
          return;
        }
        // The address is recorded as soon as TCP connects, before the sign-in is answered.
        // connect() has already moved the counter past it, and this call brings it back.
        self->hostProvider_->setAvailableHost(host, port);
        self->usabilityAssistant_->sendAuthPacket();
      });
  connection_->setDidDisconnectBlock(
      [weak](const std::shared_ptr<IMSocketConnection>& c, const plat::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (c != self->connection_) {
          IM_CORE_LOG_ERROR("delegate method error");
          return;
        }
        IM_CORE_LOG_WARN("connection lost: {} {}", error.domain, error.code);
        // A socket this device could not open (no descriptor, no memory) is told as such: the
        // server is not the one to blame.
        if (error.domain == IMSocketConnection::kSocketErrorDomain) {
          if (const auto shortage = plat::shortageOf(static_cast<int>(error.code))) {
            IM_CORE_LOG_ERROR("the IM connection could not be made: {}", shortage);
            self->usabilityAssistant_->reportConnectionError(
                plat::Error::withDescription(kStartErrorDomain, kErrorShortage, shortage));
          }
        }
        // A body that does not decrypt ends this connection only: encryption stays as configured
        // (going on in the clear is what a server or a man in the middle could want).
        if (error.domain == IMSocketBuffer::kErrorDomain && error.code == IMSocketBuffer::kErrorDecrypt)
          self->usabilityAssistant_->reportConnectionError(error);
        self->processDidDisconnectToHost();
        self->usabilityAssistant_->didDisconnect();
      });
  connection_->setReadPacketBlock([weak](const std::shared_ptr<IMSocketConnection>& c,
                                         const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
    auto self = weak.lock();
    if (!self) return;
    if (c != self->connection_) {
      IM_CORE_LOG_ERROR("delegate method error");
      return;
    }
    self->usabilityAssistant_->receivePacket(*packet);
    // The mark is read after the assistant has seen the packet, so one set during that call counts
    // too.
    if (!packet->isIgnore) self->processReceivedPacket(packet);
  });
  // Without a callback queue the connection delivers nothing, so the queue is set once all three
  // blocks are in place.
  connection_->setCallBackQueue(context()->serviceQueue());
}

void IMSocketClient::connect() {
  // The address must be fetched before the increase, which forgets the remembered one. Moving on
  // before the outcome is known means a failure needs no step of its own: in production, with no
  // success in between, the first attempt takes position 0, the next position 1, and so on.
  const auto url = hostProvider_->getAvailableURL();
  hostProvider_->increaseRetryIndex();
  connection_->setHost(url.host).setPort(url.port).setTimeout(kConnectTimeOutSeconds);
  connection_->connect();
}

void IMSocketClient::processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  // Without a connection the packet is dropped here. During an attempt that is not yet connected,
  // its bytes wait in the connection's write list.
  if (!packet || !connection_) return;
  connection_->writeData(packet->getPacketData());
}
