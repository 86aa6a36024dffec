#pragma once
// One TCP connection attempt to the access server. Bytes read are cut into packets by a stream
// buffer made fresh on each connect; the three events (connected, disconnected, packets) are
// reported through callbacks run on the callback queue. A connection is used for one attempt
// only: once closed it is dropped and a new one is built.
//
// Socket work and framing run on the connection's own serial queue "gcd.socket.queue"; the
// connect time-out runs on the current clock, so tests drive it with the manual clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

class IMOutPacketProtobufCreatManager;
class IMProtobufReceivedPacket;

class IMSocketConnection : public std::enable_shared_from_this<IMSocketConnection> {
 public:
  static constexpr const char* kSocketQueueLabel = "gcd.socket.queue";
  static constexpr const char* kErrorDomain = "im";
  static constexpr long long kErrorNoAddress = 400;
  // The connect did not finish within the time-out.
  static constexpr long long kErrorConnectTimeout = 3;
  static constexpr const char* kSocketErrorDomain = "GCDAsyncSocketErrorDomain";

  using ConnectBlock = std::function<void(const std::shared_ptr<IMSocketConnection>&, const std::string& host,
                                          std::uint16_t port)>;
  using DisconnectBlock = std::function<void(const std::shared_ptr<IMSocketConnection>&, const plat::Error&)>;
  using ReadPacketBlock = std::function<void(const std::shared_ptr<IMSocketConnection>&,
                                             const std::shared_ptr<IMProtobufReceivedPacket>&)>;

  // Packets are decrypted and parsed with `factory`.
  static std::shared_ptr<IMSocketConnection> create(std::shared_ptr<IMOutPacketProtobufCreatManager> factory);
  ~IMSocketConnection();
  IMSocketConnection(const IMSocketConnection&) = delete;
  IMSocketConnection& operator=(const IMSocketConnection&) = delete;

  IMSocketConnection& setHost(std::string host);
  IMSocketConnection& setPort(std::uint16_t port);
  // Seconds a connect may take before it fails; 0 waits as long as the system does.
  IMSocketConnection& setTimeout(double seconds);
  IMSocketConnection& setDidConnectBlock(ConnectBlock block);
  IMSocketConnection& setDidDisconnectBlock(DisconnectBlock block);
  IMSocketConnection& setReadPacketBlock(ReadPacketBlock block);
  // Takes effect after the socket events already queued; null stops every callback.
  IMSocketConnection& setCallBackQueue(plat::DispatchQueuePtr queue);

  const std::string& sockHost() const { return host_; }
  std::uint16_t sockPort() const { return port_; }
  double timeoutInterval() const { return timeout_; }

  // Starts connecting; an empty host or port 0 fails at once with "im"/400.
  void connect();
  // Closes the socket without a disconnect callback.
  void disconnect();
  bool isConnected() const;
  // Queues the bytes for writing, in order; empty data is ignored.
  void writeData(std::string bytes);

 private:
  struct Impl;
  explicit IMSocketConnection(std::shared_ptr<IMOutPacketProtobufCreatManager> factory);
  void didConnect(const std::string& host, std::uint16_t port);
  void didRead(const std::string& bytes);
  void didDisconnect(const plat::Error& error);

  std::string host_;
  std::uint16_t port_ = 0;
  double timeout_ = 0;
  ConnectBlock connectBlock_;
  DisconnectBlock disconnectBlock_;
  ReadPacketBlock readBlock_;
  std::shared_ptr<Impl> impl_;
};
