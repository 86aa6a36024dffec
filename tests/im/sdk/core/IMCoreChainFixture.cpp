/*
 * Drives the real core packet chain with a recording socket at one end and a recording service
 * manager at the other. A test sends through the core and reads what the socket wrote, or feeds
 * server packets in through receive(), which parses them on the service queue and passes them up
 * from the socket. The other server-side helpers build a body and end in receive(). Recorded data
 * is guarded by mutexes and handed out as copies, since queues may be writing while a test reads.
 * The packet manager and the server time are shared singletons, so they are reset around each
 * test.
 */
#include "im/sdk/core/IMCoreChainFixture.h"

#include "im/sdk/core/IMCoreTestSupport.h"
#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessageProcessChainB.h"
#include "im/sdk/core/chain/IMPacketCacheLayerChainB.h"
#include "im/sdk/core/chain/IMPacketUserConfigChainB.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufInPacketParser.h"
#include "im/sdk/protocol/IMAddress.h"
#include "im/sdk/protocol/IMProtocolMethods.h"
#include "im/sdk/protocol/IMSchemaMessage.h"
#include "im/sdk/protocol/Package.pb.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"

// The header's sequence number is the fallback. If the body parses and holds a request, the
// request's own number replaces it and the method and payload are filled in; otherwise those two
// keep their defaults. Only the first request of a body is recorded.
void FakeSocketClient::processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) {
  WrittenPacket written;
  written.op = packet->packetHeader.op;
  written.seq = packet->firstReqSeq;
  impb::Body body;
  impb::RequestMsg request;
  if (body.ParseFromString(packet->bodyData) && body.msgs_size() > 0 &&
      request.ParseFromString(body.msgs(0))) {
    written.seq = request.seq();
    written.method = request.methodid();
    written.payload = request.dataappend();
  }
  std::lock_guard lock(mutex_);
  written_.push_back(std::move(written));
}

std::vector<WrittenPacket> FakeSocketClient::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

// Works on the copy that written() returns, so the lock is not held during the loop. Packets
// without a readable request appear with the default method.
std::vector<std::int32_t> FakeSocketClient::writtenMethods() const {
  std::vector<std::int32_t> methods;
  for (const WrittenPacket& packet : written())
    methods.push_back(packet.method);
  return methods;
}

void FakeSocketClient::clearWritten() {
  std::lock_guard lock(mutex_);
  written_.clear();
}

void FakeServiceManager::postConnectionStatusChange(std::int64_t status) {
  std::lock_guard lock(mutex_);
  statuses_.push_back(status);
}

void FakeServiceManager::postForceOffLine() {
  std::lock_guard lock(mutex_);
  ++forcedOffline_;
}

// Keeps just the batch size and the remaining count: three messages with 20 to come are recorded
// as {3, 20}.
void FakeServiceManager::postInboxMessageReceive(const Messages& messages, std::int32_t remain) {
  std::lock_guard lock(mutex_);
  inboxDeliveries_.push_back({messages.size(), remain});
}

std::vector<std::int64_t> FakeServiceManager::statuses() const {
  std::lock_guard lock(mutex_);
  return statuses_;
}

std::vector<FakeServiceManager::InboxDelivery> FakeServiceManager::inboxDeliveries() const {
  std::lock_guard lock(mutex_);
  return inboxDeliveries_;
}

int FakeServiceManager::forcedOffline() const {
  std::lock_guard lock(mutex_);
  return forcedOffline_;
}

// Expects exactly one failure and no success. When there is none, the check fails and an empty
// error is returned, so the test reports that instead of reading the front of an empty vector.
plat::Error Outcome::failure() {
  std::lock_guard lock(mutex);
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(failures.size(), 1u);
  return failures.empty() ? plat::Error() : failures.front();
}

IMCoreMessagePtr Outcome::success() {
  std::lock_guard lock(mutex);
  EXPECT_TRUE(failures.empty()) << (failures.empty() ? plat::Error() : failures.front());
  EXPECT_EQ(successes.size(), 1u);
  return successes.empty() ? nullptr : successes.front();
}

void RecordingCoreObserver::onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) {
  std::lock_guard lock(mutex_);
  posted_.push_back(coreMessage);
}

std::vector<IMCoreMessagePtr> RecordingCoreObserver::posted() const {
  std::lock_guard lock(mutex_);
  return posted_;
}

std::vector<IMCoreMessagePtr> RecordingCoreObserver::posted(std::int64_t notifyType) const {
  std::vector<IMCoreMessagePtr> matching;
  for (const auto& coreMessage : posted())
    if (coreMessage->notifyType == notifyType) matching.push_back(coreMessage);
  return matching;
}

// The singletons are reset before the core is built, so no request numbers or time from an earlier
// test reach it. The factory keeps the socket it creates, which gives the helpers their way into
// the lower end of the chain.
IMCoreChainTest::IMCoreChainTest() {
  IMOutPacketProtobufCreatManager::resetSharedManager();
  IMOutPacketProtobufCreatManager::sharedManager()->setUserId(std::to_string(service->userId));
  ServerTime::resetInstance();
  core = IMCoreManager::managerWithServiceManager(
      service, [this](const std::shared_ptr<IMCoreContext>& context) {
        socket = IMPacketProcessChainB::create<FakeSocketClient>(nullptr, context);
        return socket;
      });
  service->core = core;
  core->addObserver(observer);
}

IMCoreChainTest::~IMCoreChainTest() {
  core.reset();
  socket.reset();
  // Runs what the released core and socket left on the queues while the shared managers are still
  // the ones this test used. They are reset only after that.
  settle();
  IMOutPacketProtobufCreatManager::resetSharedManager();
  ServerTime::resetInstance();
}

// tick(3) moves the clock three times by one second, not once by three. Zero moves nothing.
void IMCoreChainTest::tick(int seconds) {
  for (int i = 0; i < seconds; ++i)
    time.advance(std::chrono::seconds(1));
}

// Returns after settling, which does not mean that an answer has come: the outcome stays empty
// until the test supplies one. Both callbacks share ownership of it, so a late answer still has
// somewhere to go.
std::shared_ptr<Outcome> IMCoreChainTest::send(const IMCoreMessagePtr& coreMessage) {
  auto outcome = std::make_shared<Outcome>();
  core->sendCoreMessage(
      coreMessage,
      [outcome](const IMCoreMessagePtr& answered) {
        std::lock_guard lock(outcome->mutex);
        outcome->successes.push_back(answered);
      },
      [outcome](const plat::Error& error) {
        std::lock_guard lock(outcome->mutex);
        outcome->failures.push_back(error);
      });
  settle();
  return outcome;
}

IMCoreMessagePtr IMCoreChainTest::message(std::int64_t notifyType, plat::Value content) {
  auto coreMessage = IMCoreMessage::initWithType(notifyType);
  coreMessage->content = std::move(content);
  return coreMessage;
}

void IMCoreChainTest::receive(std::uint8_t op, const std::string& body) {
  IMInPacketProtobuf packet;
  packet.packetHeader = {IMPacketHeaderProtobuf::kMagic, IMPacketHeaderProtobuf::kVersion, op,
                         static_cast<std::uint32_t>(body.size())};
  packet.data = body;
  auto client = socket;
  // Parsing happens on the service queue, along with the delivery. The parser is given the table
  // of sent request numbers, so a response should carry a number that was entered there. The
  // socket is captured by value, which keeps it alive until the block has run.
  core->context()->serviceQueue()->async([client, packet] {
    plat::Error error;
    auto received = IMProtobufInPacketParser::parse(
        packet, IMOutPacketProtobufCreatManager::sharedManager()->sendPacketCmdDic(), &error);
    ASSERT_TRUE(received) << error;
    for (const auto& one : *received)
      client->processReceivedPacket(one);
  });
  settle();
}

void IMCoreChainTest::authenticate(std::int32_t errCode, std::uint32_t serverTime) {
  // Static, so numbers are not repeated between tests in one process. The first one used is
  // 0x7FFF0001, because the counter is raised before it is read.
  static std::atomic<std::uint32_t> authSeq{0x7FFF0000};
  const std::uint32_t seq = ++authSeq;
  // The number is entered as an authentication request before the answer is fed in, because no
  // such request was written by this helper.
  IMOutPacketProtobufCreatManager::sharedManager()->sendPacketCmdDic().add(seq, IMProtocolMethods::kAuth);
  // On success the socket must already count as connected when the answer travels up the chain.
  // With an error code the status is left alone, no payload is sent and serverTime is not used.
  if (errCode == 0) {
    socket->status = IMSocketClientBase::kStatusConnected;
    impb::AuthResponse response;
    response.set_pointid(kPointId);
    response.set_servertime(serverTime);
    answer(seq, &response);
  } else {
    answer(seq, nullptr, errCode);
  }
}

void IMCoreChainTest::answer(std::uint32_t seq, const google::protobuf::MessageLite* payload,
                             std::int32_t errCode) {
  receive(IMPacketHeaderProtobuf::kOpResponse, imtest::body({imtest::responseMsg(seq, payload, errCode)}));
}

// Places the bytes in the response unchecked, so a test can deliver a payload that does not parse
// as the expected message.
void IMCoreChainTest::answerRaw(std::uint32_t seq, const std::string& payload) {
  impb::ResponseMsg response;
  response.set_seq(seq);
  response.set_dataappend(payload);
  receive(IMPacketHeaderProtobuf::kOpResponse, imtest::body({IMSchemaMessage::serialize(response)}));
}

// Without a conversation the sender bytes are empty, and noticeWithFrom() then leaves the body's
// sender field unset.
void IMCoreChainTest::notice(std::int32_t methodId, const google::protobuf::MessageLite& payload,
                             const std::optional<std::string>& conversation) {
  noticeWithFrom(
      methodId, payload,
      conversation ? IMSchemaMessage::serialize(IMAddress::conversation(*conversation)) : std::string());
}

void IMCoreChainTest::noticeWithFrom(std::int32_t methodId, const google::protobuf::MessageLite& payload,
                                     const std::string& fromBytes) {
  impb::Body body;
  if (!fromBytes.empty()) body.mutable_from()->ParseFromString(fromBytes);
  body.add_msgs(imtest::noticeMsg(methodId, payload));
  // A notice starts at the server and answers nothing, so it goes in with the request op, not the
  // response op.
  receive(IMPacketHeaderProtobuf::kOpRequest, IMSchemaMessage::serialize(body));
}

void IMCoreChainTest::disconnect() {
  // The status changes before the block is queued, so the chain already sees a disconnected socket
  // when it handles the event.
  socket->status = IMSocketClientBase::kStatusDisconnected;
  auto client = socket;
  core->context()->serviceQueue()->async([client] { client->processDidDisconnectToHost(); });
  settle();
}

// Gives the newest packet for the method, which matters when a request has been repeated. If there
// is none, the check fails and a default packet is returned.
WrittenPacket IMCoreChainTest::lastWritten(std::int32_t method) const {
  auto packets = written(method);
  EXPECT_FALSE(packets.empty()) << "nothing written for method " << method;
  return packets.empty() ? WrittenPacket() : packets.back();
}

std::vector<WrittenPacket> IMCoreChainTest::written(std::int32_t method) const {
  std::vector<WrittenPacket> matching;
  for (const WrittenPacket& packet : socket->written())
    if (packet.method == method) matching.push_back(packet);
  return matching;
}

IMCoreMessageProcessChainB& IMCoreChainTest::top() const {
  return *core->lastProcessChain();
}

IMPacketCacheLayerChainB& IMCoreChainTest::cache() const {
  // The cast is unchecked and rests on the chain's order: the cache layer must be the socket's
  // direct neighbour. Whoever inserts a processor between them has to change this too.
  return static_cast<IMPacketCacheLayerChainB&>(*socket->nextProcessor());
}

IMPacketUserConfigChainB& IMCoreChainTest::userConfig() const {
  // Rests on the order in the same way, from the other end: the user configuration layer must sit
  // directly before the last processor.
  return static_cast<IMPacketUserConfigChainB&>(*core->lastProcessChain()->previousProcessor());
}
