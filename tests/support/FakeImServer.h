#pragma once
// A scripted IM access server on 127.0.0.1 (an ephemeral port), for one client at a time.
//
// It frames packets like the real server (8-byte little-endian header, then the body), cuts and
// records what the client sends (decoding the envelope's first request: method, sequence number,
// method message), and answers by script:
//   - sign-in (method 0x3000): success with a point id and the server's clock, a scripted error,
//     or silence; one-shot answers are used in order before the standing one;
//   - every other method: an empty answer with the request's sequence number, or a scripted
//     payload or error; answers can be withheld (and released later), duplicated or misnumbered;
//   - keep-alives are answered (unless switched off), and the server can send its own.
// It also builds the conversation traffic of the inbox and conversation services: arrived-message
// notices (single, batch, inbox page), read notices, recall notices, send answers and read
// cursors, and reads the fields of the method messages the client sent.
// Tests also write raw bytes, notices and faults (abrupt close, refusal, bad magic, malformed
// bodies, unknown operations, over-long lengths, answers to unknown sequence numbers), and can
// have every write split byte by byte. Waits are bounded. The server stops by itself when
// destroyed, or after its lifetime bound has passed in real time.
//
// The encodings are the development backend's (DevImWire), so the server needs no
// generated code.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devbackend/wire/DevImWire.h"

// The wire's constants, types and encoders are the server's own (FakeImServer::frame, kOpRequest,
// InboxEntry, ...): the fake speaks exactly what the development backend speaks.
class FakeImServer : public DevImWire {
 public:
  using Wire = DevImWire;
  // One packet as the client wrote it.
  struct Packet {
    std::uint8_t op = 0;
    std::string body;
  };
  // A client request (op 1), decoded from the envelope's first entry.
  struct Request {
    int connection = 0;  // 1 for the first connection, and so on
    std::uint8_t op = 0;
    std::int32_t method = 0;
    std::uint32_t seq = 0;
    std::string payload;         // the serialised method message
    std::string conversationId;  // of the first target, when it addresses a conversation
  };

  struct AuthAnswer {
    std::int32_t errCode = 0;
    std::string errMsg;
    bool silent = false;  // no answer at all
    std::uint64_t pointId = 9001;
    std::uint32_t serverTime = 1'767'600'000;

    static AuthAnswer success(std::uint64_t pointId, std::uint32_t serverTime) {
      AuthAnswer a;
      a.pointId = pointId;
      a.serverTime = serverTime;
      return a;
    }
    static AuthAnswer error(std::int32_t code, std::string message = {}) {
      AuthAnswer a;
      a.errCode = code;
      a.errMsg = std::move(message);
      return a;
    }
    static AuthAnswer none() {
      AuthAnswer a;
      a.silent = true;
      return a;
    }
  };

  enum class Mode { Answer, Withhold, Duplicate, Misnumber };
  struct Rule {
    Mode mode = Mode::Answer;
    std::int32_t errCode = 0;
    std::string errMsg;
    // The answer message; empty payload when unset.
    std::function<std::string(const Request&)> payload;
  };

  explicit FakeImServer(std::chrono::seconds lifetime = std::chrono::seconds(120));
  ~FakeImServer();
  FakeImServer(const FakeImServer&) = delete;
  FakeImServer& operator=(const FakeImServer&) = delete;

  std::uint16_t port() const;

  // Scripting.
  void setAuthAnswer(AuthAnswer answer);
  void scriptAuth(AuthAnswer answer);
  void setRule(std::int32_t method, Rule rule);
  void scriptRule(std::int32_t method, Rule rule);
  void setAnswerHeartbeats(bool answer);
  void setSplitBytes(bool split);
  // While refusing, connections are refused; the listening port stays the same.
  void setRefusing(bool refusing);
  // While closing, each connection is closed as soon as it is accepted (after being counted).
  void setClosingAtOnce(bool closing);
  // Answers the withheld requests now (of one method, or all); returns how many.
  std::size_t releaseWithheld(std::optional<std::int32_t> method = std::nullopt);
  std::size_t withheldCount() const;

  // Writing to the connected client.
  void send(const std::string& bytes);
  void sendNotice(std::int32_t methodId, const std::string& payload, const std::string& from = {});
  void sendKickedOffline(const std::string& reason);
  // A live notice, addressed from its conversation.
  void sendInboxNotice(const InboxEntry& entry);
  void sendInboxBatch(const std::vector<InboxEntry>& entries, std::uint32_t remain, std::uint64_t maxInboxId);
  void sendReadNotice(const std::string& conversationId, std::uint64_t convMsgId);
  void sendHeartbeat();
  void answer(std::uint32_t seq, const std::string& payload = {}, std::int32_t errCode = 0);
  // Closes the client's connection abruptly.
  void dropClient();

  // Bounded waits; false on time-out.
  bool waitForPackets(std::size_t count, std::chrono::milliseconds bound = std::chrono::seconds(5));
  bool waitForConnections(int count, std::chrono::milliseconds bound = std::chrono::seconds(5));
  bool waitForRequests(std::int32_t method, std::size_t count,
                       std::chrono::milliseconds bound = std::chrono::seconds(5));
  // Waits until the current client has gone.
  bool waitForClientGone(std::chrono::milliseconds bound = std::chrono::seconds(5));

  std::vector<Packet> received() const;
  std::vector<Request> requests() const;
  std::vector<Request> requests(std::int32_t method) const;
  std::size_t heartbeatsReceived() const;
  int connections() const;
  bool hasClient() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};
