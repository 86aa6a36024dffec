#pragma once
// The process-wide request factory: every packet the client writes is made here. It knows, per
// server method, the method id, the addresses, whether the request may time out and how to fill
// the request message; it builds the sign-in request from the signed-in user's MAC credentials;
// and it keeps the user id, the point id of the current login, the body-encryption setting and
// the table that ties each answer to the method of its request.
//
// Every request takes the next number of the factory's sequence counter (the first is 1; it
// wraps modulo 2^32 and is never reset). Callable from any thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/protocol/IMPendingRequests.h"
#include "platform/base/Error.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf
namespace impb {
class Uri;
}  // namespace impb
class IMAuthEnvironment;
class IMAuthRequestFiller;

class IMOutPacketProtobufCreatManager : public std::enable_shared_from_this<IMOutPacketProtobufCreatManager> {
 public:
  static constexpr const char* kErrorDomain = "im";
  // No credentials to sign in with: no signed-in user, or the signer gave none.
  static constexpr long long kErrorNoCredentials = 401;
  // Encryption is on but the sign-in data could not be protected (no session key from the
  // cryptographic generator, or no usable RSA key).
  static constexpr long long kErrorEncryptionFailed = 5004;

  // Body encryption (`encryptType`).
  static constexpr std::uint64_t kEncryptNone = 0;
  static constexpr std::uint64_t kEncryptXXTea = 1;
  static constexpr std::uint64_t kEncryptAES256 = 2;

  // Remaining time of an inbox fetch: the catch-up moves on quickly when one goes unanswered.
  static constexpr double kInboxFetchTimeOutSeconds = 10.0;
  static constexpr double kAuthTimeOutSeconds = 10.0;

  static std::shared_ptr<IMOutPacketProtobufCreatManager> sharedManager();
  // A fresh shared factory (tests start from the state of a new process).
  static void resetSharedManager();

  // With the platform's sign-in environment, whose signer is absent until the user centre gives
  // one (setAuthEnvironment).
  IMOutPacketProtobufCreatManager();
  explicit IMOutPacketProtobufCreatManager(std::shared_ptr<IMAuthEnvironment> environment);
  ~IMOutPacketProtobufCreatManager();

  // Where the MAC credentials, the app and device facts and the stored device name come from.
  void setAuthEnvironment(std::shared_ptr<IMAuthEnvironment> environment);
  std::shared_ptr<IMAuthEnvironment> authEnvironment() const;

  // --- State ---
  std::string getUserId() const;
  void setUserId(std::string userId);
  std::uint64_t getPointID() const { return pointID_.load(); }
  void setPointID(std::uint64_t pointID) { pointID_.store(pointID); }
  std::uint64_t encryptType() const { return encryptType_.load(); }
  // Turns encryption on or off. Only configuration calls this: no answer or failure of the server
  // may change it. A type whose cipher is not part of this build is refused (false, unchanged).
  bool setEncryptType(std::uint64_t type);
  std::string xxTeaKey() const;
  void setXxTeaKey(std::string key);
  // The method of every request whose answer can still come, by sequence number.
  IMPendingRequests& sendPacketCmdDic() { return sendPacketCmdDic_; }
  const IMPendingRequests& sendPacketCmdDic() const { return sendPacketCmdDic_; }
  // Drops a request whose answer no longer matters (failed or given up by the packet cache).
  void forgetRequest(std::uint32_t seq) { sendPacketCmdDic_.remove(seq); }
  // The last sequence number given out (0 before the first request).
  std::uint32_t packetSeq() const { return packetSeq_.load(); }

  // --- Building blocks ---
  // A new packet whose header has the magic, version 3, `op` and length 0, written to headerData.
  std::shared_ptr<IMOutPacketProtobuf> createProtobuf_IMOutPacket(std::uint8_t op);
  // Stores the serialised envelope, method and sequence number, and records the method under the
  // number so the answer can be tied to it.
  void finishPacketBuild(IMOutPacketProtobuf& packet, std::string body, std::int32_t cmdID,
                         std::uint32_t seq);

  // The body as it goes on the wire / as it came off it, with the current type and key: type 0
  // passes it unchanged; nothing when it cannot be encrypted or decrypted.
  std::optional<std::string> encryptData(std::string_view bytes) const;
  std::optional<std::string> decryptData(std::string_view bytes) const;

  // This installation's name towards the server, made once and kept in the user defaults.
  std::string getDeviceName();
  // The language the push service writes in: "cn" for simplified or traditional Chinese, "en" for
  // any English, "ID" for Indonesian, "def" otherwise; from the user's first preferred language.
  std::string getI18NLanguage() const;
  // The sign-in's authentication data: the user's MAC credentials as JSON, and with encryption on
  // with a new session key (kept as xxTeaKey), RSA-encrypted as Base64. Nothing, with the error,
  // when there are no credentials or they cannot be protected: no sign-in goes out without them.
  std::optional<std::string> getMacToken(plat::Error* error = nullptr);
  // The access token the last sign-in data was made with ("" before any): a refusal of that
  // sign-in is the server's word on this token only.
  std::string signedInWith() const;
  // The device description the sign-in carries as JSON: device name, network type, version and
  // the encryption type.
  std::string loginText();

  // --- Packets ---
  // Header-only packets (ops 3 and 4) without a sequence number, written straight to the socket.
  std::shared_ptr<IMOutPacketProtobuf> creat_KEEP_ALIVE();
  std::shared_ptr<IMOutPacketProtobuf> creat_HEARTBEAT_ACK();
  // Null, with the error, when the authentication data cannot be made.
  std::shared_ptr<IMOutPacketProtobuf> creat_AUTH_REQUEST(plat::Error* error = nullptr);
  // Registers the push token. The quiet hours are accepted for the callers' sake; the server gets
  // only the token, the app and the sound and language of the notices.
  std::shared_ptr<IMOutPacketProtobuf> creat_SET_USER_CONFIG_REQUEST(std::uint32_t startHour,
                                                                     std::uint32_t startMinute,
                                                                     std::uint32_t endHour,
                                                                     std::uint32_t endMinute,
                                                                     const std::string& token);
  std::shared_ptr<IMOutPacketProtobuf> creat_DELETE_USER_CONFIG_REQUEST();
  // A conversation message; with a quality-of-service flag it times out after 60 s, without it is
  // held until answered. msgSeq is the server time (seconds) in the high 32 bits and the request's
  // sequence number in the low ones, and the packet keeps that time for a resend.
  std::shared_ptr<IMOutPacketProtobuf> creat_SEND_CONV_MSG_REQUEST(const std::string& convId,
                                                                   const std::string& convType,
                                                                   const std::string& content,
                                                                   std::int64_t qosFlag);
  // The same message again, rebuilt for a resend: the given sequence number and time, qosFlag 0,
  // the resend flag, and no time-out.
  std::shared_ptr<IMOutPacketProtobuf> creat_SEND_CONV_MSG_REQUEST(const std::string& convId,
                                                                   const std::string& convType,
                                                                   const std::string& content,
                                                                   bool resendFlag, std::uint32_t seqNum,
                                                                   std::uint64_t time);
  // Inbox id as decimal text (0 when it is no number).
  std::shared_ptr<IMOutPacketProtobuf> creat_SEND_ACK_INBOX_MSG_REQ(const std::string& inboxMsgId);
  std::shared_ptr<IMOutPacketProtobuf> creat_SEND_MARK_READ_CONV_MSG(std::uint64_t convMsgId,
                                                                     const std::string& convId);
  std::shared_ptr<IMOutPacketProtobuf> creat_GET_CONV_READ_CURSOR_BATCH(
      const std::vector<std::string>& convIds);
  std::shared_ptr<IMOutPacketProtobuf> creat_SyncUnreadTotal_REQUEST(std::uint32_t unreadTotal);
  std::shared_ptr<IMOutPacketProtobuf> creat_GetInboxMessage_REQUEST(std::uint64_t inboxMsgId,
                                                                     std::uint32_t limit);
  std::shared_ptr<IMOutPacketProtobuf> creat_RECALL_MSG_REQUEST(std::uint64_t msgTime,
                                                                const std::string& convID);
  std::shared_ptr<IMOutPacketProtobuf> creat_OnlineState_REQUEST(const std::vector<std::string>& uids);

 private:
  std::uint32_t nextPacketSeq() { return packetSeq_.fetch_add(1) + 1; }
  std::shared_ptr<IMOutPacketProtobuf> buildRequest(std::int32_t method,
                                                    const google::protobuf::MessageLite& payload,
                                                    const impb::Uri* target, const impb::Uri* from,
                                                    std::uint32_t seq);
  std::uint64_t uid() const;
  std::shared_ptr<IMAuthRequestFiller> filler() const;

  mutable std::mutex mutex_;  // guards the texts and the environment
  std::string userId_;
  std::string xxTeaKey_;
  std::string signedInWith_;
  std::shared_ptr<IMAuthEnvironment> environment_;
  std::shared_ptr<IMAuthRequestFiller> filler_;
  std::atomic<std::uint64_t> pointID_{0};
  std::atomic<std::uint64_t> encryptType_{kEncryptNone};
  std::atomic<std::uint32_t> packetSeq_{0};
  IMPendingRequests sendPacketCmdDic_;
};
