#include "im/sdk/core/socket/IMSocketBuffer.h"

#include <atomic>

#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/IMPendingRequests.h"

namespace {

std::atomic<std::uint32_t> configuredMaxBodyLength{IMSocketBuffer::kDefaultMaxBodyLength};

// Dropping consumed bytes only once they make up most of a large buffer keeps cutting linear.
constexpr std::size_t kCompactThreshold = 64 * 1024;

const char* errorText(long long code) {
  switch (code) {
    case IMSocketBuffer::kErrorDecrypt:
      return "消息解密失败";
    case IMSocketBuffer::kErrorMagic:
      return "包头标识出错";
    case IMSocketBuffer::kErrorParse:
      return "解析异常";
    case IMSocketBuffer::kErrorBodyTooLong:
      return "包体长度超出上限";
    default:
      return "";
  }
}

}  // namespace

std::uint32_t IMSocketBuffer::maxBodyLength() {
  return configuredMaxBodyLength.load();
}

void IMSocketBuffer::setMaxBodyLength(std::uint32_t bytes) {
  configuredMaxBodyLength.store(bytes);
}

plat::Error IMSocketBuffer::makeError(long long code) {
  return plat::Error(kErrorDomain, code, plat::Value::dictionary({{kErrorMessageKey, errorText(code)}}));
}

IMSocketBuffer::IMSocketBuffer(std::shared_ptr<IMOutPacketProtobufCreatManager> factory,
                               std::uint32_t maxBodyLength)
    : factory_(std::move(factory)), maxBodyLength_(maxBodyLength) {}

IMSocketBuffer::~IMSocketBuffer() = default;

IMReceivedPackets IMSocketBuffer::processData(std::string_view bytes, plat::Error* error) {
  IMReceivedPackets received;
  if (bytes.empty()) return received;
  if (failure_) {
    plat::setError(error, failure_);
    return received;
  }
  append(bytes);
  IMPendingRequests noRequests;
  IMPendingRequests& table = factory_ ? factory_->sendPacketCmdDic() : noRequests;
  IMInPacketProtobuf packet;
  while (cutNext(packet) == Cut::Packet) {
    plat::Error decryptError;
    preProcess(packet, &decryptError);
    if (decryptError) {
      // Parsing cipher text would only hide the real fault behind a parse error.
      breakStream(kErrorDecrypt, error);
      break;
    }
    plat::Error parseError;
    auto packets = IMProtobufInPacketParser::parse(packet, table, &parseError);
    if (parseError) {
      IM_CORE_LOG_ERROR("packet body does not decode: {}", parseError.localizedDescription());
      breakStream(kErrorParse, error);
      break;
    }
    if (packets) {
      received.insert(received.end(), std::make_move_iterator(packets->begin()),
                      std::make_move_iterator(packets->end()));
    }
  }
  if (failure_) plat::setError(error, failure_);
  compact();
  return received;
}

std::vector<IMInPacketProtobuf> IMSocketBuffer::cutPackets(std::string_view bytes, plat::Error* error) {
  std::vector<IMInPacketProtobuf> packets;
  if (!bytes.empty() && !failure_) {
    append(bytes);
    IMInPacketProtobuf packet;
    while (cutNext(packet) == Cut::Packet)
      packets.push_back(std::move(packet));
    compact();
  }
  if (failure_) plat::setError(error, failure_);
  return packets;
}

void IMSocketBuffer::preProcess(IMInPacketProtobuf& packet, plat::Error* error) {
  if (packet.data.empty() || !factory_) return;
  auto plain = factory_->decryptData(packet.data);
  if (!plain || plain->empty()) {
    plat::setError(error, makeError(kErrorDecrypt));
    return;
  }
  packet.data = std::move(*plain);
}

IMSocketBuffer::Cut IMSocketBuffer::cutNext(IMInPacketProtobuf& packet) {
  if (failure_) return Cut::Failed;
  const std::string_view pending = std::string_view(buffer_).substr(offset_);
  IMPacketHeaderProtobuf header;
  if (!IMProtobufPacketHeaderParser::appendData(pending, header)) return Cut::NeedMore;
  if (header.flag != IMPacketHeaderProtobuf::kMagic) {
    IM_CORE_LOG_ERROR("packet header magic {:#06x} is not {:#06x}", header.flag,
                      IMPacketHeaderProtobuf::kMagic);
    breakStream(kErrorMagic, nullptr);
    return Cut::Failed;
  }
  if (header.body_size > maxBodyLength_) {
    IM_CORE_LOG_ERROR("packet body of {} bytes is over the limit of {}", header.body_size, maxBodyLength_);
    breakStream(kErrorBodyTooLong, nullptr);
    return Cut::Failed;
  }
  const std::size_t body = pending.size() - IMPacketHeaderProtobuf::kLength;
  if (body < header.body_size) {
    IM_CORE_LOG_DEBUG("packet body incomplete: {} of {} bytes", body, header.body_size);
    return Cut::NeedMore;
  }
  packet.packetHeader = header;
  packet.data.assign(pending.substr(IMPacketHeaderProtobuf::kLength, header.body_size));
  offset_ += IMPacketHeaderProtobuf::kLength + header.body_size;
  return Cut::Packet;
}

void IMSocketBuffer::append(std::string_view bytes) {
  buffer_.append(bytes);
}

void IMSocketBuffer::compact() {
  if (offset_ == buffer_.size()) {
    buffer_.clear();
    offset_ = 0;
  } else if (offset_ >= kCompactThreshold && offset_ * 2 >= buffer_.size()) {
    buffer_.erase(0, offset_);
    offset_ = 0;
  }
}

void IMSocketBuffer::breakStream(long long code, plat::Error* error) {
  if (!failure_) failure_ = makeError(code);
  plat::setError(error, failure_);
}
