#pragma once
// A chat message. Its `content` is mail-like: header lines separated by CR LF, an empty line,
// then a body whose syntax the Content-Type selects. messageWithText() turns such a text into a
// message of the right class; each class composes its own content.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "im/sdk/conversation/IMSMessageExtras.h"
#include "im/sdk/conversation/IMSURI.h"
#include "platform/base/Value.h"

class IMMessageDispatcher;
class IMSLiveMessageCache;
class ZXUHttpRequestOperationManager;

// Values of IMSMessage::messageType.
enum IMSMessageType : std::int64_t {
  IMSMessageTypeNone = 0,
  IMSMessageTypeText = 1,
  IMSMessageTypeAudio = 2,
  IMSMessageTypeFile = 3,
  IMSMessageTypePicture = 4,
  IMSMessageTypeVideo = 5,
  IMSMessageTypeRich = 6,
  IMSMessageTypeSystem = 7,
  IMSMessageTypeCustom = 8,
  IMSMessageTypeArticle = 9,
  IMSMessageTypeEvent = 10,
  IMSMessageTypeBox = 11,
  IMSMessageTypeFolder = 12,
  IMSMessageTypeStream = 13,
  IMSMessageTypeLink = 14,
};

// Values of IMSMessage::status.
enum IMSMessageStatus : std::int64_t {
  IMSMessageStatusNew = 1,
  IMSMessageStatusDone = 2,
  IMSMessageStatusFailed = 3,
  IMSMessageStatusSending = 4,
};

// The known headers of a content text, as views into that text (which must outlive them); a
// header that is absent or has an empty value is empty.
struct IMSMessageHeader {
  std::string_view contentType;
  std::string_view contentEncoding;
  std::string_view contentReceivers;
  friend bool operator==(const IMSMessageHeader&, const IMSMessageHeader&) = default;
};

// What a message carries while its attachments transfer: the content-session answers, the
// managers that ask them (conversation and group sessions), where its events go and the
// conversation's messages with a transfer in flight.
struct IMSMessageTransfer {
  std::optional<plat::Value> authSessionDic;
  std::optional<plat::Value> authGroupSessionDic;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuSessionRequestManager;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuShareSessionRequestManager;
  std::weak_ptr<IMMessageDispatcher> dispatcher;
  std::shared_ptr<IMSLiveMessageCache> messageDbIdCache;
};

class IMSMessage : public std::enable_shared_from_this<IMSMessage> {
 public:
  using Ptr = std::shared_ptr<IMSMessage>;
  // A class's reader: (known headers, whole content text, body) -> message or nothing.
  using Reader = Ptr (*)(const IMSMessageHeader& header, std::string_view content, std::string_view body);

  IMSMessage() = default;
  virtual ~IMSMessage() = default;
  // A message owns its attachments, which point back at it: copies would share them.
  IMSMessage(const IMSMessage&) = delete;
  IMSMessage& operator=(const IMSMessage&) = delete;

  // A message of the class the Content-Type selects, or nothing: empty text, content meant for
  // other receivers, an unknown Content-Type, or a body the class refuses. Sets only what the
  // content holds.
  static Ptr messageWithText(std::string_view text);
  // Exact Content-Type value -> the reader of its class.
  static const std::map<std::string, Reader, std::less<>>& subclassList();
  static Ptr messageWithHeader(const IMSMessageHeader& header, std::string_view content,
                               std::string_view body);

  // Splits a content text at its first empty line and reads the header block: lines split at
  // CR LF, each at its first ":", trimmed of Unicode spaces and tabs; names compared exactly;
  // unknown names and lines without ":" ignored; a later duplicate wins (an empty one clears).
  // Without an empty line the headers and the body are empty. Answers whether the separator was
  // found. The header views `text`.
  static bool splitContent(std::string_view text, IMSMessageHeader& header, std::string& body);
  // "Content-Type:" + type + CR LF CR LF + body.
  static std::string composeContent(std::string_view contentType, std::string_view body);
  // An empty dictionary that shares one stored box: a value copies its box before its first
  // write, so no holder ever sees another's entries, and the many messages and conversations
  // without extras allocate none.
  static plat::Value emptyDictionary();

  // Same object, or an object of this class (or a subclass) with the same conversation and dbId.
  bool isEqual(const IMSMessage& other) const;
  std::uint64_t hash() const;

  // Set by the few classes that keep their content's type (custom and system messages).
  std::optional<std::string> contentType() const {
    return contentType_ ? std::optional<std::string>(*contentType_) : std::nullopt;
  }
  virtual void setContentType(std::optional<std::string> type) {
    contentType_ = type ? std::make_unique<const std::string>(std::move(*type)) : nullptr;
  }

  std::string conversationId;
  std::shared_ptr<IMSURI> sender = std::make_shared<IMSURI>();
  std::string content;
  std::uint64_t time = 0;
  bool isRead = false;
  bool isRecall = false;
  bool isAck = false;
  bool isListen = false;

 private:
  // Beside the flags, in what would be their padding: a message is held by the hundreds.
  std::once_flag transferMade_;

 public:
  std::uint64_t msgId = 0;
  std::int64_t status = IMSMessageStatusNew;
  plat::Value ext = emptyDictionary();
  IMSMessageExtras ex;
  std::int64_t messageType = IMSMessageTypeNone;
  // The earlier message a box message stands in for; most messages name none, so it is kept
  // apart.
  const std::string& replaceId() const;
  void setReplaceId(std::string id);
  std::int64_t entityGroupType = 0;
  std::uint64_t dbId = 0;
  std::uint64_t inbox_msgId = 0;
  std::string messageKey;
  // Made on first use, from any thread: most messages are only shown and never transfer.
  IMSMessageTransfer& transfer();

 protected:
  // Whether `other` is of this object's class or one derived from it.
  virtual bool isKindOfMyClass(const IMSMessage& /*other*/) const { return true; }

 private:
  std::unique_ptr<const std::string> contentType_;
  std::unique_ptr<const std::string> replaceId_;
  std::unique_ptr<IMSMessageTransfer> transfer_;
};

// Declares the class test of isEqual() for a message class.
#define IMS_MESSAGE_KIND(Class)                                  \
 protected:                                                      \
  bool isKindOfMyClass(const IMSMessage& other) const override { \
    return dynamic_cast<const Class*>(&other) != nullptr;        \
  }                                                              \
                                                                 \
 public:
