/*
 * Sits on the send path and keeps a reference to each accepted request until it is answered,
 * failed or cancelled. Timed requests are kept in packetCache_ by sequence number; held ones are
 * kept both by number, to match answers, and in an array, to preserve send order. Packets going
 * down are checked, cached and then written through sendPacket, while answers coming up clear the
 * entry before the elements above see them. A repeating tick drives time-outs and repeats, and a
 * successful sign-in answer writes the held packets again. The containers have no lock, so calls
 * must stay on the service queue.
 */
#include "im/sdk/core/chain/IMPacketCacheLayerChainB.h"

#include <algorithm>
#include <chrono>

#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMSocketClientBase.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/IMProtocolMethods.h"

namespace {

constexpr auto kTick = std::chrono::seconds(1);

// Returns the raw bytes when the value holds data and its string form otherwise, so message
// content stored either way can be packed again.
std::string bytesOf(const plat::Value& value) {
  if (const plat::Data* data = value.asData()) return std::string(data->begin(), data->end());
  return value.stringValue();
}

}  // namespace

IMPacketCacheLayerChainB::~IMPacketCacheLayerChainB() {
  timeOutTimer_.cancel();
}

// The timer starts here and not in a constructor because weak_from_this yields an empty pointer
// until a shared_ptr owns the element.
void IMPacketCacheLayerChainB::didAttach() {
  checkTimeOutTimer();
}

void IMPacketCacheLayerChainB::checkTimeOutTimer() {
  if (timeOutTimer_.active()) return;
  // The timer's callback holds the element weakly. A strong reference would make the element own a
  // timer that owns the element, and it would never be released.
  std::weak_ptr<IMPacketProcessChainB> weakSelf = weak_from_this();
  timeOutTimer_ = context()->serviceQueue()->scheduleRepeating(kTick, kTick, [weakSelf] {
    if (auto self = std::static_pointer_cast<IMPacketCacheLayerChainB>(weakSelf.lock())) self->checkTimeOut();
  });
}

bool IMPacketCacheLayerChainB::connected() const {
  return context()->socketStatus() == IMSocketClientBase::kStatusConnected;
}

void IMPacketCacheLayerChainB::processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  if (!packet) return;
  // The limit itself is accepted: a body of 1048576 bytes goes on, one of 1048577 fails. The check
  // comes before any caching, so an oversized request without a time-out is never held either.
  if (packet->bodyData.size() > kMaxBodyLength) {
    IM_CORE_LOG_WARN("request {} ({}) failed, {} bytes is more than the server takes", packet->firstReqSeq,
                     packet->getCmdName(), packet->bodyData.size());
    failSendPacket(packet, plat::Error(kTooLargeErrorDomain, kTooLargeErrorCode));
    return;
  }
  if (packet->timeOutEnable) {
    if (!connected()) {
      // The sender is told at once; writing it anyway could have the server act on a request
      // the sender has been told failed.
      IM_CORE_LOG_WARN("request {} ({}) failed, not connected", packet->firstReqSeq, packet->getCmdName());
      failSendPacket(packet);
      return;
    }
    // Cached before it is written, so that the answer and the countdown both find it. A packet
    // with several sequence numbers is entered under each of them.
    for (std::uint32_t seq : packet->seqArray)
      packetCache_[seq] = packet;
  } else {
    for (std::uint32_t seq : packet->seqArray) {
      noTimeoutPacketCache_[seq] = packet;
      noTimeoutPacketArray_.push_back(packet);
    }
    // A held request waits for the sign-in, which writes every held request again. Written on a
    // connection not yet signed in, the server refuses it and that answer releases it as done:
    // a chat line sent as the network returns would fail for good.
    if (!connected()) {
      IM_CORE_LOG_INFO("request {} ({}) held until signed in", packet->firstReqSeq, packet->getCmdName());
      return;
    }
  }
  sendPacket(packet);
}

void IMPacketCacheLayerChainB::sendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  // The first write on a usable connection just sets hasSend; a later one is rebuilt as a resend.
  // For a held message with number 7, the first pass writes the original bytes, and the pass 60
  // seconds later writes bytes built with the resend argument true, again under 7.
  if (packet->cmdID == IMProtocolMethods::kSendConvMsg && connected()) {
    if (packet->hasSend) {
      if (auto coreMessage = context()->getCoreMessage(packet->firstReqSeq)) {
        const plat::Value& content = coreMessage->content;
        auto resend = context()->factory()->creat_SEND_CONV_MSG_REQUEST(
            content[kCN_SEND_CONV_MSG_CONVERSATION_ID].stringValue(),
            content[kCN_SEND_CONV_MSG_CONVERSATION_TYPE].stringValue(),
            bytesOf(content[kCN_SEND_CONV_MSG_CONVERSATION_CONTENT]), true, packet->firstReqSeq,
            packet->time);
        // The new bytes are copied into the existing packet instead of replacing it. The caches
        // and the cancel path compare packet pointers, so a new object would no longer match its
        // entries.
        packet->packetHeader = resend->packetHeader;
        packet->headerData = resend->headerData;
        packet->bodyData = resend->bodyData;
      } else {
        // With no content to rebuild from, the packet still goes out, carrying the bytes it
        // already had.
        IM_CORE_LOG_WARN("conversation message {} goes out again without its core message",
                         packet->firstReqSeq);
      }
    } else {
      packet->hasSend = true;
    }
  }
  IMPacketProcessChainB::processSendPacket(packet);
}

void IMPacketCacheLayerChainB::handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) {
  // Requests coming from the server answer nothing sent from here, even if their sequence number
  // equals a cached one, so they must not release an entry.
  if (packet->header.op != IMPacketHeaderProtobuf::kOpResponse) return;
  if (const auto* response = dynamic_cast<const IMPacketCommonResponse*>(packet.get()))
    removeOutPacket(response->seq);
  if (packet->methodID == IMProtocolMethods::kAuth) receive_AUTH_RESPONSE(*packet);
}

void IMPacketCacheLayerChainB::receive_AUTH_RESPONSE(const IMProtobufReceivedPacket& packet) {
  if (packet.err_code == 0) sendNoTimeoutPacket();
}

// Clears a number from whichever cache holds it; an unknown number, such as that of an answer
// arriving after its time-out, changes nothing. The held packet's pointer is taken from the
// extracted node to find it in the array.
void IMPacketCacheLayerChainB::removeOutPacket(std::uint32_t seq) {
  packetCache_.erase(seq);
  auto node = noTimeoutPacketCache_.extract(seq);
  if (!node) return;
  const auto packet = node.mapped();
  std::erase(noTimeoutPacketArray_, packet);
}

void IMPacketCacheLayerChainB::checkTimeOut() {
  // The numbers are copied first because failing a request runs the sender's callback, which may
  // send or drop requests and so change the map. Each number is looked up again for the same
  // reason.
  std::vector<std::uint32_t> seqs;
  seqs.reserve(packetCache_.size());
  for (const auto& [seq, packet] : packetCache_)
    seqs.push_back(seq);
  for (std::uint32_t seq : seqs) {
    auto it = packetCache_.find(seq);
    if (it == packetCache_.end()) continue;
    const auto packet = it->second;
    packet->timeOutSeconds -= 1.0;
    // A request with 2.0 seconds left drops to 1.0 on the first tick and to 0.0 on the second,
    // where it fails. The entry is erased before the failure is reported, so a callback never
    // finds it still pending.
    if (packet->timeOutSeconds <= 0.0) {
      packetCache_.erase(it);
      IM_CORE_LOG_WARN("request {} ({}) timed out", seq, packet->getCmdName());
      failSendPacket(packet);
    }
  }
  // Held packets stop counting while disconnected, since the next successful sign-in writes them
  // again anyway.
  if (!connected()) return;
  std::vector<std::shared_ptr<IMOutPacketProtobuf>> held;
  held.reserve(noTimeoutPacketCache_.size());
  for (const auto& [seq, packet] : noTimeoutPacketCache_)
    held.push_back(packet);
  for (const auto& packet : held) {
    packet->timeOutSeconds -= 1.0;
    if (packet->timeOutSeconds <= 0.0) {
      // The countdown restarts before the write, otherwise the packet would go out again on every
      // following tick.
      packet->resetTimeout();
      IM_CORE_LOG_INFO("held request {} ({}) sent again", packet->firstReqSeq, packet->getCmdName());
      sendPacket(packet);
    }
  }
}

// Removing the core message is what limits the report to one: a second call for the same packet
// finds none and stays silent. The factory forgets the numbers first. An empty error becomes the
// time-out error.
void IMPacketCacheLayerChainB::failSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet,
                                              const plat::Error& error) {
  for (std::uint32_t seq : packet->seqArray)
    context()->factory()->forgetRequest(seq);
  auto coreMessage = context()->removeCoreMessage(packet->firstReqSeq);
  if (coreMessage)
    processReceivedCoreMessage(coreMessage,
                               error ? error : plat::Error(kTimeOutErrorDomain, kTimeOutErrorCode));
}

void IMPacketCacheLayerChainB::setAllOutPacketFailed() {
  // The cache is emptied before any callback runs, so requests sent from a callback enter a fresh
  // map and are not part of this round.
  auto pending = std::move(packetCache_);
  packetCache_.clear();
  std::vector<std::shared_ptr<IMOutPacketProtobuf>> failed;
  // A packet cached under several numbers appears several times in the map; it is collected once
  // so that it fails once.
  for (const auto& [seq, packet] : pending)
    if (std::find(failed.begin(), failed.end(), packet) == failed.end()) failed.push_back(packet);
  for (const auto& packet : failed)
    failSendPacket(packet);
}

void IMPacketCacheLayerChainB::handleDidDisconnectToHost() {
  setAllOutPacketFailed();
}

void IMPacketCacheLayerChainB::sendNoTimeoutPacket() {
  // Works on a copy, so a change to the array during the writes cannot invalidate the loop. The
  // array is used instead of the map because it keeps the order of sending.
  const auto held = noTimeoutPacketArray_;
  for (const auto& packet : held) {
    packet->resetTimeout();
    sendPacket(packet);
  }
}

void IMPacketCacheLayerChainB::processCancelSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  if (!packet || packet->timeOutEnable) return;
  std::erase(noTimeoutPacketArray_, packet);
  for (std::uint32_t seq : packet->seqArray) {
    // The pointer is compared as well as the number, so that an entry belonging to another packet
    // is left in place.
    if (auto it = noTimeoutPacketCache_.find(seq); it != noTimeoutPacketCache_.end() && it->second == packet)
      noTimeoutPacketCache_.erase(it);
    context()->factory()->forgetRequest(seq);
  }
  // The core message is dropped without reporting anything, so the cancellation itself runs no
  // callback.
  context()->removeCoreMessage(packet->firstReqSeq);
}
