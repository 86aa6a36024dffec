/*
 * Builds the packets the client sends and holds the state they draw on. A request method fills a
 * protobuf message, chooses its addresses and hands both to buildRequest, which wraps them in an
 * envelope; finishPacketBuild then stores the result and notes its sequence number in the pending
 * table. Heartbeats stop after the header step. The user id and point id are read while a packet
 * is being built, so they must be set before the requests that carry them. With encryption on,
 * building the sign-in request also replaces the session key that encryptData and decryptData use.
 */
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"

#include <nlohmann/json.hpp>

#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/Apns_provider_server_methods.pb.h"
#include "im/sdk/protocol/Common.pb.h"
#include "im/sdk/protocol/Conversation_server_methods.pb.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMAuthRequestFiller.h"
#include "im/sdk/protocol/IMEnvelope.h"
#include "im/sdk/protocol/IMPlatformAuthEnvironment.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/Instant_messaging_server_methods.pb.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/app/Device.h"

#if CAMPUS_IM_ENCRYPTION
#include "im/sdk/core/encrypt/AES256Algorithm.h"
#include "im/sdk/core/encrypt/RSAAlgorithm.h"
#include "im/sdk/core/encrypt/UUIDAlgorithm.h"
#include "im/sdk/core/encrypt/XXTea.h"
#include "platform/base/SharedInstance.h"
#endif

namespace {

using Methods = IMProtocolMethods;

// Passes `error` on unchecked. It may be null, since that is the default argument of getMacToken,
// so coping with null is left to setError.
void fail(plat::Error* error, long long code, const std::string& description) {
  plat::setError(
      error, plat::Error::withDescription(IMOutPacketProtobufCreatManager::kErrorDomain, code, description));
}

// How long a request may wait for its answer.
enum class TimeOut { Default, None, InboxFetch };

// Default leaves the packet's own setting as it is, so only requests that differ from it need a
// call here.
void applyTimeOut(IMOutPacketProtobuf& packet, TimeOut timeOut) {
  switch (timeOut) {
    case TimeOut::Default:
      break;
    case TimeOut::None:
      packet.timeOutEnable = false;
      break;
    case TimeOut::InboxFetch:
      // Only the first wait is short; a resent fetch waits the full time.
      packet.timeOutSeconds = IMOutPacketProtobufCreatManager::kInboxFetchTimeOutSeconds;
      break;
  }
}

// Matches a language tag on whole subtags: "id" accepts "id" and "id-ID" but not "idx", because
// the character after the code must be a hyphen or the end of the text.
bool startsWithLanguage(const std::string& language, std::string_view code) {
  return language == code || (language.size() > code.size() && language.compare(0, code.size(), code) == 0 &&
                              language[code.size()] == '-');
}

}  // namespace

std::shared_ptr<IMOutPacketProtobufCreatManager> IMOutPacketProtobufCreatManager::sharedManager() {
  return plat::SharedInstance<IMOutPacketProtobufCreatManager>::get();
}

// A pointer handed out earlier by sharedManager keeps the old factory alive, with its own counter
// and pending table. Callers that should see the new one must ask sharedManager again.
void IMOutPacketProtobufCreatManager::resetSharedManager() {
  plat::SharedInstance<IMOutPacketProtobufCreatManager>::reset();
}

IMOutPacketProtobufCreatManager::IMOutPacketProtobufCreatManager()
    : IMOutPacketProtobufCreatManager(std::make_shared<IMPlatformAuthEnvironment>(nullptr)) {}

IMOutPacketProtobufCreatManager::IMOutPacketProtobufCreatManager(
    std::shared_ptr<IMAuthEnvironment> environment) {
  setAuthEnvironment(std::move(environment));
}

IMOutPacketProtobufCreatManager::~IMOutPacketProtobufCreatManager() = default;

void IMOutPacketProtobufCreatManager::setAuthEnvironment(std::shared_ptr<IMAuthEnvironment> environment) {
  // Built from a copy of the pointer before `environment` is moved from below, and outside the
  // lock so that the filler's constructor does not run while mutex_ is held.
  auto filler = std::make_shared<IMAuthRequestFiller>(environment);
  std::lock_guard lock(mutex_);
  // Both members change under one lock, because the filler works on the environment it was built
  // with.
  environment_ = std::move(environment);
  filler_ = std::move(filler);
}

// mutex_ is not recursive and the getters lock it themselves, so code that already holds it must
// not call them.
std::shared_ptr<IMAuthEnvironment> IMOutPacketProtobufCreatManager::authEnvironment() const {
  std::lock_guard lock(mutex_);
  return environment_;
}

std::shared_ptr<IMAuthRequestFiller> IMOutPacketProtobufCreatManager::filler() const {
  std::lock_guard lock(mutex_);
  return filler_;
}

// Returns a copy: a reference would be read after the lock is released, while setUserId may be
// changing the text.
std::string IMOutPacketProtobufCreatManager::getUserId() const {
  std::lock_guard lock(mutex_);
  return userId_;
}

void IMOutPacketProtobufCreatManager::setUserId(std::string userId) {
  IM_CORE_LOG_INFO("IM user id set to {}", userId);
  std::lock_guard lock(mutex_);
  userId_ = std::move(userId);
}

// Gives 0 when the user id is empty or no number. Where that must count as a failure, as in
// getMacToken, the id is parsed directly instead.
std::uint64_t IMOutPacketProtobufCreatManager::uid() const {
  return IMAddress::parseUid(getUserId()).value_or(0);
}

// Changes the type only and makes no key. A session key comes from the next getMacToken call or
// from setXxTeaKey, and until then encryptData works with whatever key is stored.
bool IMOutPacketProtobufCreatManager::setEncryptType(std::uint64_t type) {
#if CAMPUS_IM_ENCRYPTION
  const bool supported = type == kEncryptNone || type == kEncryptXXTea || type == kEncryptAES256;
#else
  const bool supported = type == kEncryptNone;
#endif
  if (!supported) {
    IM_CORE_LOG_ERROR("body encryption type {} is not available in this build; it stays {}", type,
                      encryptType());
    return false;
  }
  encryptType_.store(type);
  return true;
}

std::string IMOutPacketProtobufCreatManager::xxTeaKey() const {
  std::lock_guard lock(mutex_);
  return xxTeaKey_;
}

void IMOutPacketProtobufCreatManager::setXxTeaKey(std::string key) {
  std::lock_guard lock(mutex_);
  xxTeaKey_ = std::move(key);
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::createProtobuf_IMOutPacket(
    std::uint8_t op) {
  auto packet = std::make_shared<IMOutPacketProtobuf>();
  packet->packetHeader = {IMPacketHeaderProtobuf::kMagic, IMPacketHeaderProtobuf::kVersion, op, 0};
  // The header bytes are written with length 0, as no body exists yet. finishPacketBuild later
  // sets bodyData without touching headerData.
  IMProtobufPacketHeaderParser::appendHeader(packet->packetHeader, packet->headerData);
  // A weak reference, so a packet that is still queued does not keep a replaced factory alive. It
  // is empty when the factory is not owned by a shared_ptr.
  packet->factory_ = weak_from_this();
  return packet;
}

// Completes a request packet. The body is stored as given, since encryptData is a separate step
// that no builder here performs.
void IMOutPacketProtobufCreatManager::finishPacketBuild(IMOutPacketProtobuf& packet, std::string body,
                                                        std::int32_t cmdID, std::uint32_t seq) {
  packet.bodyData = std::move(body);
  packet.cmdID = cmdID;
  packet.firstReqSeq = seq;
  packet.seqArray.push_back(seq);
  // Recorded before the builder returns the packet, so the entry exists before the packet can be
  // sent and an answer cannot arrive ahead of it.
  sendPacketCmdDic_.add(seq, cmdID);
}

// The type and the key are read at the time of the call. setEncryptType lets in only types that
// have a case here, so the default branch is a backstop that yields nothing rather than passing
// plain text on.
std::optional<std::string> IMOutPacketProtobufCreatManager::encryptData(std::string_view bytes) const {
  switch (encryptType()) {
    case kEncryptNone:
      return std::string(bytes);
#if CAMPUS_IM_ENCRYPTION
    case kEncryptXXTea:
      return XXTea::encrypt(bytes, xxTeaKey());
    case kEncryptAES256:
      return AES256Algorithm::encrypt(bytes, xxTeaKey());
#endif
    default:
      return std::nullopt;
  }
}

// Uses the current key, not the one in force when the bytes were encrypted: once getMacToken has
// stored a new session key, bytes sealed under the former one are tried with the new key.
std::optional<std::string> IMOutPacketProtobufCreatManager::decryptData(std::string_view bytes) const {
  switch (encryptType()) {
    case kEncryptNone:
      return std::string(bytes);
#if CAMPUS_IM_ENCRYPTION
    case kEncryptXXTea:
      return XXTea::decrypt(bytes, xxTeaKey());
    case kEncryptAES256:
      return AES256Algorithm::decrypt(bytes, xxTeaKey());
#endif
    default:
      return std::nullopt;
  }
}

std::string IMOutPacketProtobufCreatManager::getDeviceName() {
  return filler()->deviceName();
}

// Only the first preferred language counts: "zh-Hans-CN" gives "cn", while a list of French
// followed by English gives "def".
std::string IMOutPacketProtobufCreatManager::getI18NLanguage() const {
  const auto languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  if (languages.empty()) return "def";
  const std::string& first = languages.front();
  if (startsWithLanguage(first, "zh-Hans") || startsWithLanguage(first, "zh-Hant")) return "cn";
  if (first.starts_with("en")) return "en";
  if (startsWithLanguage(first, "id")) return "ID";
  return "def";
}

std::string IMOutPacketProtobufCreatManager::signedInWith() const {
  const std::lock_guard lock(mutex_);
  return signedInWith_;
}

// Gathers the credentials, then either returns them as JSON or seals them together with a fresh
// session key. Each failure is logged, fills `error` and returns nothing, which makes
// creat_AUTH_REQUEST return null.
std::optional<std::string> IMOutPacketProtobufCreatManager::getMacToken(plat::Error* error) {
  const auto uid = IMAddress::parseUid(getUserId());
  if (!uid) {
    IM_CORE_LOG_ERROR("no sign-in data: no IM user is set");
    fail(error, kErrorNoCredentials, "No IM user to sign in");
    return std::nullopt;
  }
  // The filler describes the request to be signed for this uid, and the environment's signer
  // answers with a token, a MAC and a nonce. An empty token counts as no credentials.
  const auto credentials = authEnvironment()->macCredentials(filler()->signingRequest(*uid));
  if (!credentials || credentials->accessToken.empty()) {
    IM_CORE_LOG_ERROR("no sign-in data: the user centre gave no MAC credentials for user {}", *uid);
    fail(error, kErrorNoCredentials, "No signed-in user whose credentials could sign in to IM");
    return std::nullopt;
  }
  {
    // The inner block ends the lock early, because setXxTeaKey further down takes the same mutex
    // and would deadlock.
    const std::lock_guard lock(mutex_);
    signedInWith_ = credentials->accessToken;
  }
  // Read once, so that the branch and the kind of key agree within this call even if
  // setEncryptType runs meanwhile.
  const std::uint64_t type = encryptType();
  if (type == kEncryptNone) {
    std::string text = IMAuthRequestFiller::authData(*credentials);
    if (text.empty()) {
      IM_CORE_LOG_ERROR("no sign-in data: the MAC credentials are no valid text");
      fail(error, kErrorNoCredentials, "The signed-in user's credentials are no valid text");
      return std::nullopt;
    }
    return text;
  }
#if CAMPUS_IM_ENCRYPTION
  // XXTEA takes a 128-bit key and AES-256 a 256-bit one, so the type decides which generator is
  // used.
  const auto key = type == kEncryptXXTea ? UUIDAlgorithm::generateUUID16() : UUIDAlgorithm::generateUUID32();
  if (!key) {
    IM_CORE_LOG_ERROR("no sign-in data: no session key from the cryptographic generator");
    fail(error, kErrorEncryptionFailed, "No session key could be made");
    return std::nullopt;
  }
  std::string text;
  // dump throws when a string is not valid UTF-8, which a token, MAC or nonce from outside could
  // be. The list becomes a JSON object because each inner pair starts with a string.
  try {
    // nlohmann writes "/" unescaped, so the text needs no mending before it is encrypted.
    text = nlohmann::json{
        {"t", credentials->accessToken},
        {"m", credentials->mac},
        {"n", credentials->nonce},
        {"k",
         *key}}.dump(2);
  } catch (const nlohmann::json::exception&) {
    IM_CORE_LOG_ERROR("no sign-in data: the MAC credentials are no valid text");
    fail(error, kErrorNoCredentials, "The signed-in user's credentials are no valid text");
    return std::nullopt;
  }
  std::string sealed = RSAAlgorithm::encrypt(text);
  if (sealed.empty()) {
    IM_CORE_LOG_ERROR("no sign-in data: it could not be encrypted with the server's RSA key");
    fail(error, kErrorEncryptionFailed, "The sign-in data could not be encrypted");
    return std::nullopt;
  }
  // Stored last, so that a failure in any earlier step leaves the previous key in place. From here
  // on encryptData and decryptData use the new one.
  setXxTeaKey(*key);
  return sealed;
#else
  // setEncryptType refuses every type but kEncryptNone in this build, so this branch only keeps
  // the method from returning unsealed credentials.
  fail(error, kErrorEncryptionFailed, "Body encryption is not available in this build");
  return std::nullopt;
#endif
}

// Starts from the filler's text and, with encryption on, adds the type as a string, for example
// "encrypt": "2" for AES-256.
std::string IMOutPacketProtobufCreatManager::loginText() {
  std::string text = filler()->loginInfo();
#if CAMPUS_IM_ENCRYPTION
  const std::uint64_t type = encryptType();
  if (type != kEncryptNone && !text.empty()) {
    // With exceptions turned off, unreadable text gives a discarded value that is no object, so
    // the filler's text is then sent unchanged.
    auto object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_object()) {
      object["encrypt"] = std::to_string(type);
      text = object.dump(2);
    }
  }
#endif
  return text;
}

// Skips finishPacketBuild, as the heartbeat ack does too: no body is set, no sequence number is
// used up and nothing enters the pending table.
std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_KEEP_ALIVE() {
  return createProtobuf_IMOutPacket(IMPacketHeaderProtobuf::kOpHeartbeat);
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_HEARTBEAT_ACK() {
  return createProtobuf_IMOutPacket(IMPacketHeaderProtobuf::kOpHeartbeatAck);
}

// Serialises the payload and addresses into a string at once, so callers may pass locals. Null
// stands for an address the caller does not set.
std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::buildRequest(
    std::int32_t method, const google::protobuf::MessageLite& payload, const impb::Uri* target,
    const impb::Uri* from, std::uint32_t seq) {
  auto packet = createProtobuf_IMOutPacket(IMPacketHeaderProtobuf::kOpRequest);
  finishPacketBuild(*packet, IMEnvelope::wrapRequest(method, seq, payload, target, from), method, seq);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_AUTH_REQUEST(plat::Error* error) {
  // First, so that the session key is in place when encryption is on.
  auto authData = getMacToken(error);
  // Leaves before nextPacketSeq is called, so a sign-in that cannot be built uses no number and
  // leaves no pending entry.
  if (!authData) return nullptr;
  const std::string login = loginText();
  // The uid in the same decimal form the signed request carries.
  const std::string user = std::to_string(uid());
  IM_CORE_LOG_INFO("sign-in of user {}, login text {}", user, login);
  impb::AuthRequest request;
  request.set_uid(user);
  request.set_platformtype(IMAddress::kClientPlatformType);
  request.set_authdata(std::move(*authData));
  request.set_logininfo(login);
  // The sign-in is the one request here built with neither a target nor a sender address.
  auto packet = buildRequest(Methods::kAuth, request, nullptr, nullptr, nextPacketSeq());
  packet->setInitialTimeOutSeconds(kAuthTimeOutSeconds);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SET_USER_CONFIG_REQUEST(
    std::uint32_t /*startHour*/, std::uint32_t /*startMinute*/, std::uint32_t /*endHour*/,
    std::uint32_t /*endMinute*/, const std::string& token) {
  impb::SetUserConfigRequest request;
  impb::UserConfig* config = request.mutable_cfg();
  config->set_token(token);
  config->set_appid(authEnvironment()->bundleIdentifier());
  config->set_sound("default_random");
  config->set_i18n(getI18NLanguage());
  // The address combines the user with the point of the current login. Both are 0 until set, so
  // this request belongs after a completed sign-in.
  const impb::Uri target = IMAddress::ownPoint(uid(), getPointID(), IMAddress::kPushService);
  auto packet = buildRequest(Methods::kSetUserConfig, request, &target, nullptr, nextPacketSeq());
  applyTimeOut(*packet, TimeOut::None);
  return packet;
}

// The message itself stays empty; the user and point in the target address are what tell the
// server whose configuration is meant.
std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_DELETE_USER_CONFIG_REQUEST() {
  const impb::DeleteUserConfigRequest request;
  const impb::Uri target = IMAddress::ownPoint(uid(), getPointID(), IMAddress::kPushService);
  auto packet = buildRequest(Methods::kDeleteUserConfig, request, &target, nullptr, nextPacketSeq());
  applyTimeOut(*packet, TimeOut::None);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SEND_CONV_MSG_REQUEST(
    const std::string& convId, const std::string& /*convType*/, const std::string& content,
    std::int64_t qosFlag) {
  const std::uint64_t time = ServerTime::time();
  // Drawn ahead of buildRequest because the same number goes into both msgseq and the envelope.
  const std::uint32_t seq = nextPacketSeq();
  impb::SendConvMsgRequest request;
  request.set_content(content);
  request.set_qosflag(static_cast<std::uint32_t>(qosFlag));
  // The mask keeps the low 32 bits of the time before the shift. With time 2 and seq 5 the result
  // is 2 * 4294967296 + 5 = 8589934597.
  request.set_msgseq(((time & 0xFFFFFFFFu) << 32) | seq);
  const impb::Uri target = IMAddress::conversation(convId);
  auto packet = buildRequest(Methods::kSendConvMsg, request, &target, nullptr, seq);
  // Kept so that a resend can pass the same time again and arrive at the same msgseq.
  packet->time = time;
  applyTimeOut(*packet, qosFlag != 0 ? TimeOut::Default : TimeOut::None);
  return packet;
}

// Does not advance the sequence counter. Given the number and time of the first sending it yields
// an identical msgseq, and buildRequest enters the number in the pending table again so that the
// new answer finds its method.
std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SEND_CONV_MSG_REQUEST(
    const std::string& convId, const std::string& /*convType*/, const std::string& content, bool resendFlag,
    std::uint32_t seqNum, std::uint64_t time) {
  impb::SendConvMsgRequest request;
  request.set_content(content);
  request.set_qosflag(0);
  request.set_msgseq(((time & 0xFFFFFFFFu) << 32) | seqNum);
  request.set_resendflag(resendFlag ? 1 : 0);
  const impb::Uri target = IMAddress::conversation(convId);
  auto packet = buildRequest(Methods::kSendConvMsg, request, &target, nullptr, seqNum);
  packet->time = time;
  applyTimeOut(*packet, TimeOut::None);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SEND_ACK_INBOX_MSG_REQ(
    const std::string& inboxMsgId) {
  impb::AckInboxMsgRequest request;
  // parseUid serves here merely as a decimal parser; the value is an inbox message id, not a user.
  request.set_inboxmsgid(IMAddress::parseUid(inboxMsgId).value_or(0));
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID());
  const impb::Uri target = IMAddress::inboxService(uid());
  return buildRequest(Methods::kAckInboxMsg, request, &target, &from, nextPacketSeq());
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SEND_MARK_READ_CONV_MSG(
    std::uint64_t convMsgId, const std::string& convId) {
  impb::MarkreadConvMsgRequest request;
  request.set_convmsgid(convMsgId);
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID());
  const impb::Uri target = IMAddress::conversation(convId);
  auto packet = buildRequest(Methods::kMarkReadConvMsg, request, &target, &from, nextPacketSeq());
  applyTimeOut(*packet, TimeOut::None);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_GET_CONV_READ_CURSOR_BATCH(
    const std::vector<std::string>& convIds) {
  impb::GetConvReadCursorBatchRequest request;
  // One entry per id in the given order, duplicates included; an empty list still produces a
  // request, with no entries.
  for (const std::string& convId : convIds)
    request.add_conv()->set_convid(convId);
  // The sender names the conversation service as well, whereas the other requests that set a
  // sender give only the user and point.
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID(), IMAddress::kConversationService);
  // A batch spans several conversations, so no single one can be the target; the ids travel in the
  // message instead.
  const impb::Uri target = IMAddress::conversation(IMAddress::kAnyConversation);
  return buildRequest(Methods::kGetConvReadCursorBatch, request, &target, &from, nextPacketSeq());
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_SyncUnreadTotal_REQUEST(
    std::uint32_t unreadTotal) {
  impb::SyncUnreadTotalToServerRequest request;
  request.set_unreadtotal(unreadTotal);
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID());
  const impb::Uri target = IMAddress::inboxService(uid());
  return buildRequest(Methods::kSyncUnreadTotal, request, &target, &from, nextPacketSeq());
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_GetInboxMessage_REQUEST(
    std::uint64_t inboxMsgId, std::uint32_t limit) {
  impb::GetInboxMsgRequest request;
  request.set_inboxmsgid(inboxMsgId);
  request.set_limit(limit);
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID());
  const impb::Uri target = IMAddress::inboxService(uid());
  auto packet = buildRequest(Methods::kGetInboxMsg, request, &target, &from, nextPacketSeq());
  // Applied after the build, as it replaces the packet's ordinary waiting time with 10 seconds.
  applyTimeOut(*packet, TimeOut::InboxFetch);
  return packet;
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_RECALL_MSG_REQUEST(
    std::uint64_t msgTime, const std::string& convID) {
  impb::RecallMsgRequest request;
  request.set_msgtime(msgTime);
  const impb::Uri target = IMAddress::conversation(convID);
  // No applyTimeOut call follows, so a recall keeps the packet's ordinary time-out.
  return buildRequest(Methods::kRecallMsg, request, &target, nullptr, nextPacketSeq());
}

std::shared_ptr<IMOutPacketProtobuf> IMOutPacketProtobufCreatManager::creat_OnlineState_REQUEST(
    const std::vector<std::string>& uids) {
  impb::QueryOnlineInfoRequest request;
  // The ids are passed on as text, neither parsed nor checked for duplicates.
  for (const std::string& user : uids)
    request.add_uid(user);
  const impb::Uri from = IMAddress::ownPoint(uid(), getPointID());
  const impb::Uri target = IMAddress::inboxService(uid());
  auto packet = buildRequest(Methods::kQueryOnlineInfo, request, &target, &from, nextPacketSeq());
  applyTimeOut(*packet, TimeOut::None);
  return packet;
}
