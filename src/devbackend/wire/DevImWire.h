#pragma once
// The frames and method messages of the IM access server, as the server writes and reads them:
// the 8-byte little-endian header (magic, version, operation, body length), the envelope of a
// request, answer or notice, and the few proto2 messages of sign-in, sending, the inbox and read
// cursors. Encoded by hand, so neither the backend nor a test fixture needs generated code.
// No state: any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DevImWire {
 public:
  static constexpr std::int32_t kAuthMethod = 0x3000;
  static constexpr std::int32_t kKickedOfflineMethod = -16386;
  static constexpr std::uint8_t kOpRequest = 1, kOpResponse = 2, kOpHeartbeat = 3, kOpHeartbeatAck = 4;
  static constexpr std::uint16_t kMagic = 0x4A57;
  static constexpr std::size_t kHeaderSize = 8;

  // The inbox and conversation methods and notices.
  static constexpr std::int32_t kGetInboxMethod = 20500, kAckInboxMethod = 20501, kSyncUnreadMethod = 20502,
                                kSendConvMsgMethod = 28720, kMarkReadMethod = 28721,
                                kReadCursorBatchMethod = 28725, kRecallMethod = 28726;
  static constexpr std::int32_t kInboxNoticeMethod = -20486, kInboxBatchMethod = -20487,
                                kReadNoticeMethod = -28720;

  // One message of a user's inbox, as the server pushes or pages it.
  struct InboxEntry {
    std::string conversationId;
    std::uint64_t senderUid = 0;
    std::uint64_t senderPoint = 1;
    std::uint32_t senderPlatform = 1;
    std::uint64_t inboxId = 0;
    std::uint64_t convMsgId = 0;
    std::uint64_t msgTime = 0;  // server seconds in the high 32 bits
    std::uint32_t convType = 0;
    bool read = false;
    bool listen = false;
    bool ack = true;
    bool recalled = false;  // carried by batch and page entries only
    std::string content;    // the message text: header lines, a blank line, the body
  };

  // A client request (op 1), decoded from the envelope's first entry.
  struct Request {
    std::int32_t method = 0;
    std::uint32_t seq = 0;
    std::string payload;         // the serialised method message
    std::string conversationId;  // of the first target, when it addresses a conversation
  };

  // A frame header read from the wire.
  struct Header {
    std::uint16_t magic = 0;
    std::uint8_t op = 0;
    std::uint32_t length = 0;
  };

  static std::string frame(std::uint8_t op, const std::string& body, std::uint16_t magic = kMagic);
  // A header announcing `length` body bytes, without them.
  static std::string header(std::uint8_t op, std::uint32_t length, std::uint16_t magic = kMagic);
  // The header at the start of `bytes`; nothing while fewer than kHeaderSize bytes are there.
  static std::optional<Header> readHeader(const std::string& bytes);
  // The request of a request body; nothing when the body is malformed or holds no request.
  static std::optional<Request> decodeRequest(const std::string& body);

  // A client's request: `target` is the serialised address of the envelope, when given.
  static std::string requestBody(std::int32_t methodId, std::uint32_t seq, const std::string& payload,
                                 const std::string& target = {});
  static std::string responseBody(std::uint32_t seq, const std::string& payload = {},
                                  std::int32_t errCode = 0, const std::string& errMsg = {});
  // A notice; `from` is the serialised sender address of the envelope, when given.
  static std::string noticeBody(std::int32_t methodId, const std::string& payload,
                                const std::string& from = {});
  static std::string authResponse(std::uint64_t pointId, std::uint32_t serverTime);
  static std::string kickedOffline(const std::string& reason);

  // Conversation traffic.
  static std::string userPointAddress(std::uint64_t uid, std::uint64_t pointId, std::uint32_t platformType);
  static std::string conversationAddress(const std::string& conversationId);
  static std::string inboxEntry(const InboxEntry& entry);
  static std::string inboxBatch(const std::vector<InboxEntry>& entries, std::uint32_t remain,
                                std::uint64_t maxInboxId);
  // The answer to an inbox fetch.
  static std::string inboxPage(const std::vector<InboxEntry>& entries);
  static std::string readNotice(std::uint64_t convMsgId);
  static std::string sendAnswer(std::uint64_t msgId, std::uint64_t msgTime);
  static std::string readCursors(const std::vector<std::pair<std::string, std::uint64_t>>& cursors);
  // Message texts: plain text, and the command that recalls the message of `msgTime`.
  static std::string textContent(const std::string& text);
  // A picture and a voice message whose files the content service keeps (entry `id`), as the
  // app writes them once its upload is done: the picture's size in pixels, the voice's length.
  static std::string pictureContent(const std::string& id, const std::string& name, const std::string& md5,
                                    std::uint64_t size, std::uint32_t width, std::uint32_t height);
  static std::string voiceContent(const std::string& id, const std::string& md5, std::uint64_t size,
                                  std::uint32_t seconds);
  // A file message, as the app writes it once its upload is done.
  static std::string fileContent(const std::string& id, const std::string& name, const std::string& md5,
                                 std::uint64_t size);
  // A system notice: its JSON body under the notice content type.
  static std::string noticeContent(const std::string& json);
  static std::string recallContent(const std::string& conversationId, std::uint64_t msgTime);

  // Appends one field to a method message being written.
  static void appendNumber(std::string& message, int field, std::uint64_t value);
  static void appendBytes(std::string& message, int field, const std::string& bytes);

  // The first varint or length-delimited value of `field` in a method message.
  static std::optional<std::uint64_t> numberField(const std::string& message, int field);
  static std::optional<std::string> bytesField(const std::string& message, int field);
  // Walks the fields of one message (`data` is null for numbers); false when it is malformed.
  using FieldVisitor = std::function<void(int field, std::uint64_t number, const std::string* data)>;
  static bool forEachField(const std::string& bytes, const FieldVisitor& visit);
};
