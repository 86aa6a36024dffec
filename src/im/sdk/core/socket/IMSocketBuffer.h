#pragma once
// The bytes received on one TCP connection that are not yet cut into packets. Every block read
// from the socket is appended; each complete packet (8-byte header, then the body length it
// announces) is cut off, its body decrypted and parsed. A connection makes a fresh buffer when it
// is established, so nothing carries over from one connection to the next.
//
// A framing fault (bad magic, a body longer than the limit, a body that does not decrypt, an
// envelope that does not decode) breaks the stream for good: the call reports it with the packets
// cut before it, and every later call reports it again without reading further.
//
// Usable on its own to frame a stream of packets in either direction (cutPackets): a peer such
// as a test server needs no request factory for that. Not thread-safe: one connection's queue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "im/sdk/core/packets/IMInPacketProtobuf.h"
#include "im/sdk/core/packets/IMProtobufInPacketParser.h"
#include "platform/base/Error.h"

class IMOutPacketProtobufCreatManager;

class IMSocketBuffer {
 public:
  static constexpr const char* kErrorDomain = "im";
  // The user-information key of the error's text.
  static constexpr const char* kErrorMessageKey = "errmsg";
  static constexpr long long kErrorDecrypt = 5000;      // "消息解密失败"
  static constexpr long long kErrorMagic = 5001;        // "包头标识出错"
  static constexpr long long kErrorParse = 5002;        // "解析异常"
  static constexpr long long kErrorBodyTooLong = 5003;  // "包体长度超出上限"

  static constexpr std::uint32_t kDefaultMaxBodyLength = 16u * 1024 * 1024;
  // The body-length limit of buffers made from now on (a setting; 16 MiB unless changed).
  static std::uint32_t maxBodyLength();
  static void setMaxBodyLength(std::uint32_t bytes);

  // Decrypts and parses with `factory` (its encryption and its table of sent requests); without
  // one, bodies stay as received and answers find no method.
  explicit IMSocketBuffer(std::shared_ptr<IMOutPacketProtobufCreatManager> factory,
                          std::uint32_t maxBodyLength = IMSocketBuffer::maxBodyLength());
  ~IMSocketBuffer();

  // The received packets cut during this call, in arrival order. On a fault the error is set and
  // the list holds the packets cut before it. An empty block returns at once.
  IMReceivedPackets processData(std::string_view bytes, plat::Error* error = nullptr);
  // Replaces a non-empty body by its decrypted form; error 5000 (body unchanged) when that fails.
  void preProcess(IMInPacketProtobuf& packet, plat::Error* error);

  // Framing alone: the complete packets of the stream so far, bodies as received.
  std::vector<IMInPacketProtobuf> cutPackets(std::string_view bytes, plat::Error* error = nullptr);

  // Bytes held for packets still incomplete.
  std::size_t bufferedBytes() const { return buffer_.size() - offset_; }
  bool failed() const { return static_cast<bool>(failure_); }

  static plat::Error makeError(long long code);

 private:
  enum class Cut { Packet, NeedMore, Failed };
  // Cuts the next complete packet off the front of the buffer.
  Cut cutNext(IMInPacketProtobuf& packet);
  void append(std::string_view bytes);
  void compact();
  void breakStream(long long code, plat::Error* error);

  std::shared_ptr<IMOutPacketProtobufCreatManager> factory_;
  const std::uint32_t maxBodyLength_;
  // Consumed bytes stay in front of offset_ until compact() drops them, so cutting a packet does
  // not copy everything behind it.
  std::string buffer_;
  std::size_t offset_ = 0;
  plat::Error failure_;
};
