/*
 * Writes and reads the IM messages directly in the protobuf wire format, without generated
 * classes. The put helpers append fields to a string, nested messages are built first and added as
 * bytes, and forEachField walks such bytes for every reader here. A frame is a short header
 * followed by a body, and the body holds the request or response in field 10 with an address
 * beside it. The functions share no state; each result depends on its arguments alone.
 */
#include "devbackend/wire/DevImWire.h"

namespace {

// Seven bits a byte, lowest group first, with the high bit set while more follow: 300 becomes AC
// 02.
void putVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Field number and wire type share one varint: field 10 with type 2 is 10 * 8 + 2 = 82, the byte
// 52 in hex.
void putKey(std::string& out, int field, int wireType) {
  putVarint(out, static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(wireType));
}

// A zero is written like any other value; callers that want a field left out must skip the call.
void putUint(std::string& out, int field, std::uint64_t value) {
  putKey(out, field, 0);
  putVarint(out, value);
}

// Zigzag form, which keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The left
// shift is done unsigned, so it cannot overflow a signed value.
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

// Serves text and nested messages alike. The length stands before the data, so a nested message
// must be complete when it is added.
void putBytes(std::string& out, int field, const std::string& bytes) {
  putKey(out, field, 2);
  putVarint(out, bytes.size());
  out += bytes;
}

// The conversation id an address holds, when it addresses a conversation (resource type 4).
std::string conversationOf(const std::string& uri) {
  // Both fields are gathered before either is judged, because their order on the wire is not
  // fixed. An address of another type gives an empty id.
  std::uint64_t resourceType = 0;
  std::string resource;
  DevImWire::forEachField(uri, [&](int field, std::uint64_t number, const std::string* data) {
    if (field == 5 && !data) resourceType = number;
    if (field == 6 && data) resource = *data;
  });
  if (resourceType != 4) return {};
  std::string id;
  DevImWire::forEachField(resource, [&](int field, std::uint64_t, const std::string* data) {
    if (field == 1 && data) id = *data;
  });
  return id;
}

}  // namespace

// Calls visit for each varint field with its number and a null pointer, and for each
// length-delimited field with 0 and its data. The pointer is good only during the call. Fixed-size
// fields are stepped over without a visit. False means the bytes are malformed, but the fields
// before the bad spot have been visited by then.
bool DevImWire::forEachField(const std::string& bytes, const FieldVisitor& visit) {
  std::size_t at = 0;
  auto varint = [&](std::uint64_t& value) {
    value = 0;
    // At most ten bytes, enough for 64 bits. Running out of input, or a tenth byte that still asks
    // for more, fails.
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
    // The low three bits of the key are the wire type, the rest is the field number.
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
        // Compared with what is left instead of adding length to at, since a huge length could
        // wrap that sum around and pass.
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
        // The size of any other wire type is unknown here, so the walk cannot go on past it.
        return false;
    }
  }
  return true;
}

std::optional<DevImWire::Request> DevImWire::decodeRequest(const std::string& body) {
  std::optional<std::string> first;
  std::optional<std::string> target;
  if (!forEachField(body,
                    [&](int field, std::uint64_t, const std::string* data) {
                      // The first field 10 and the first field 2 count, and repeats are ignored. A
                      // body without field 10 is no request.
                      if (field == 10 && data && !first) first = *data;
                      if (field == 2 && data && !target) target = *data;
                    }) ||
      !first)
    return std::nullopt;
  Request request;
  if (target) request.conversationId = conversationOf(*target);
  if (!forEachField(*first, [&](int field, std::uint64_t number, const std::string* data) {
        if (field == 3 && !data) {
          const auto raw = static_cast<std::uint32_t>(number);
          // Undoes the zigzag of putSint32: raw 3 gives 1 ^ FFFFFFFF, which is -2.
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

std::optional<DevImWire::Header> DevImWire::readHeader(const std::string& bytes) {
  // Longer input is fine: only the header is looked at, and the length it tells is not compared
  // with the bytes at hand. That is left to the caller.
  if (bytes.size() < kHeaderSize) return std::nullopt;
  // Read as unsigned, so that bytes from 0x80 up do not turn negative in the shifts.
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  Header header;
  header.magic = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  header.op = b[3];
  // Low byte first: 2C 01 00 00 is 300. The top byte is widened before its shift, which could
  // otherwise reach the sign bit of an int.
  header.length = b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
  return header;
}

std::string DevImWire::header(std::uint8_t op, std::uint32_t length, std::uint16_t magic) {
  std::string bytes;
  bytes.push_back(static_cast<char>(magic & 0xFF));
  bytes.push_back(static_cast<char>(magic >> 8));
  // A fixed byte that readHeader steps over without keeping it.
  bytes.push_back(3);
  bytes.push_back(static_cast<char>(op));
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  return bytes;
}

std::string DevImWire::frame(std::uint8_t op, const std::string& body, std::uint16_t magic) {
  // The length in the header counts the body only, not the header itself.
  return header(op, static_cast<std::uint32_t>(body.size()), magic) + body;
}

std::string DevImWire::responseBody(std::uint32_t seq, const std::string& payload, std::int32_t errCode,
                                    const std::string& errMsg) {
  std::string response;
  putUint(response, 1, seq);
  // Error code, message and payload are left out when zero or empty, so a plain success carries
  // the sequence number and, if there is one, the payload.
  if (errCode != 0) putSint32(response, 3, errCode);
  if (!errMsg.empty()) putBytes(response, 4, errMsg);
  if (!payload.empty()) putBytes(response, 10, payload);
  std::string body;
  putBytes(body, 10, response);
  return body;
}

// The counterpart of decodeRequest: method, sequence and payload go into fields 3, 4 and 10 of the
// inner message, the target beside it into field 2. Unlike in a response, an empty payload is
// still written.
std::string DevImWire::requestBody(std::int32_t methodId, std::uint32_t seq, const std::string& payload,
                                   const std::string& target) {
  std::string request;
  putSint32(request, 3, methodId);
  putUint(request, 4, seq);
  putBytes(request, 10, payload);
  std::string body;
  if (!target.empty()) putBytes(body, 2, target);
  putBytes(body, 10, request);
  return body;
}

void DevImWire::appendNumber(std::string& message, int field, std::uint64_t value) {
  putUint(message, field, value);
}

void DevImWire::appendBytes(std::string& message, int field, const std::string& bytes) {
  putBytes(message, field, bytes);
}

// Built like a request, but without a sequence number, and with the sender's address in field 1
// where a request has its target in field 2.
std::string DevImWire::noticeBody(std::int32_t methodId, const std::string& payload,
                                  const std::string& from) {
  std::string request;
  putSint32(request, 3, methodId);
  putBytes(request, 10, payload);
  std::string body;
  if (!from.empty()) putBytes(body, 1, from);
  putBytes(body, 10, request);
  return body;
}

std::string DevImWire::authResponse(std::uint64_t pointId, std::uint32_t serverTime) {
  return twoNumbers(pointId, serverTime);
}

std::string DevImWire::kickedOffline(const std::string& reason) {
  std::string message;
  putBytes(message, 1, reason);
  return message;
}

std::string DevImWire::userPointAddress(std::uint64_t uid, std::uint64_t pointId,
                                        std::uint32_t platformType) {
  std::string point;
  // The uid is written as decimal text, while the point id and the platform are numbers.
  putBytes(point, 1, std::to_string(uid));
  putUint(point, 2, pointId);
  putUint(point, 3, platformType);
  std::string uri;
  // Resource type 1, so conversationOf gives an empty id for this address.
  putUint(uri, 5, 1);
  putBytes(uri, 6, point);
  return uri;
}

// The address conversationOf reads back: type 4, with the id in field 1 of the nested resource.
std::string DevImWire::conversationAddress(const std::string& conversationId) {
  std::string resource;
  putBytes(resource, 1, conversationId);
  std::string uri;
  putBytes(uri, 2, "disp");
  putUint(uri, 5, 4);
  putBytes(uri, 6, resource);
  return uri;
}

std::string DevImWire::inboxEntry(const InboxEntry& entry) {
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
  // Written only for a recalled message; a missing field 12 means the message still stands.
  if (entry.recalled) putUint(message, 12, 1);
  return message;
}

std::string DevImWire::inboxBatch(const std::vector<InboxEntry>& entries, std::uint32_t remain,
                                  std::uint64_t maxInboxId) {
  // A batch is a page with two more fields, so a change to the entries in inboxPage reaches both.
  std::string message = inboxPage(entries);
  putUint(message, 2, remain);
  putUint(message, 3, maxInboxId);
  return message;
}

std::string DevImWire::inboxPage(const std::vector<InboxEntry>& entries) {
  std::string message;
  // Field 1 is repeated once per entry, in the order given; no entries give an empty message.
  for (const auto& entry : entries)
    putBytes(message, 1, inboxEntry(entry));
  return message;
}

std::string DevImWire::readNotice(std::uint64_t convMsgId) {
  std::string message;
  putUint(message, 1, convMsgId);
  return message;
}

std::string DevImWire::sendAnswer(std::uint64_t msgId, std::uint64_t msgTime) {
  return twoNumbers(msgId, msgTime);
}

std::string DevImWire::readCursors(const std::vector<std::pair<std::string, std::uint64_t>>& cursors) {
  std::string message;
  for (const auto& [conversationId, cursor] : cursors) {
    // Built from the inside out: the id goes into a conversation message, that and the cursor into
    // an entry, and the entry into the list.
    std::string conversation;
    putBytes(conversation, 1, conversationId);
    std::string entry;
    putBytes(entry, 1, conversation);
    putUint(entry, 2, cursor);
    putBytes(message, 1, entry);
  }
  return message;
}

// Message contents are text: a Content-Type line, an empty line, then the body. The builders below
// follow the same form.
std::string DevImWire::textContent(const std::string& text) {
  return "Content-Type:text/plain\r\n\r\n" + text;
}

std::string DevImWire::pictureContent(const std::string& id, const std::string& name, const std::string& md5,
                                      std::uint64_t size, std::uint32_t width, std::uint32_t height) {
  // The mime is png whatever the name says, so this describes PNG pictures only.
  return "Content-Type:img/xml\r\n\r\n<?xml version=\"1.0\"?>\n<img mime=\"png\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" name=\"" + name + "\" src=\"" +
         id + "\" md5=\"" + md5 + "\" size=\"" + std::to_string(size) + "\"/>\n";
}

std::string DevImWire::voiceContent(const std::string& id, const std::string& md5, std::uint64_t size,
                                    std::uint32_t seconds) {
  // The duration is told in milliseconds: 5 seconds become "5000". The product is taken in 64
  // bits, as 32 would overflow from 4294968 seconds on.
  return "Content-Type:audio/xml\r\n\r\n<?xml version=\"1.0\"?>\n<audio src=\"" + id +
         "\" mime=\"wav\" dura=\"" + std::to_string(std::uint64_t{seconds} * 1000) + "\" size=\"" +
         std::to_string(size) + "\" md5=\"" + md5 + "\"/>\n";
}

std::string DevImWire::fileContent(const std::string& id, const std::string& name, const std::string& md5,
                                   std::uint64_t size) {
  return "Content-Type:file/xml\r\n\r\n<?xml version=\"1.0\"?>\n<file src=\"" + id + "\" name=\"" + name +
         "\" size=\"" + std::to_string(size) + "\" md5=\"" + md5 + "\"/>\n";
}

std::string DevImWire::noticeContent(const std::string& json) {
  return "Content-Type:ntf/json\r\n\r\n" + json;
}

std::string DevImWire::recallContent(const std::string& conversationId, std::uint64_t msgTime) {
  // The time is sent as a JSON string, so a reader that keeps numbers as doubles loses no digits
  // of it.
  return "Content-Type:ctl/json\r\n\r\n{\"cmd\":\"RECALL_MESSAGE\",\"conv_id\":\"" + conversationId +
         "\",\"msg_time\":\"" + std::to_string(msgTime) + "\"}";
}

// The first varint with this field number, at the top level only. A field of another wire type
// does not count, so the result is empty then, as it is for a missing field.
std::optional<std::uint64_t> DevImWire::numberField(const std::string& message, int wanted) {
  std::optional<std::uint64_t> value;
  forEachField(message, [&](int field, std::uint64_t number, const std::string* data) {
    if (field == wanted && !data && !value) value = number;
  });
  return value;
}

// The same for length-delimited fields. The data is copied out, since the visitor's pointer does
// not outlast the call.
std::optional<std::string> DevImWire::bytesField(const std::string& message, int wanted) {
  std::optional<std::string> value;
  forEachField(message, [&](int field, std::uint64_t, const std::string* data) {
    if (field == wanted && data && !value) value = *data;
  });
  return value;
}
