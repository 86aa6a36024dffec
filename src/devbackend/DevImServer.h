#pragma once
// The IM access server on 127.0.0.1: the framed protocol over TCP (DevImWire), for any
// number of connections. A connection signs in with the user centre's MAC credentials (checked
// against the same sessions, over the signing request POST http://<signing host>/id=<uid>),
// then sends to the conversations it belongs to now, a friendship's or a group's (as the directory
// holds them, so a removed member no longer sends or receives): each send is
// answered with the server's message id and time, and lands in the inbox of every other member
// with the next inbox id of that member (a group's entries with conversation type 1), pushed at
// once to the member's live connections. After each sign-in the server pushes
// the newest unacknowledged inbox entries with the highest inbox id (remain 0), from which the
// client fetches what it misses; acknowledgements are kept per user. A send repeated with the
// same sequence number gets the first answer again and is delivered once. The directory's
// notices land in the inbox of the user they are for as system messages ("ntf/json") from the
// system account they name, pushed like messages.
//
// A sender recalls a message of its own (by its time): the message is marked recalled in the
// history and in every inbox entry that carries it, and the recall command lands in the inbox of
// every member, the sender's own included, so every copy takes the line back. A mark-read of
// one point moves the user's read cursor of that conversation, is told to the user's other
// points, and is what a read-cursor batch answers.
//
// With a state file, history, inboxes, acknowledgements and the answered sends are read from it
// at start and written to it (whole, then renamed into place) after every change; without one
// they live in memory. Starting without saved state delivers the seed's history. A frame with a
// wrong magic or an announced body over kMaxBody ends its connection; nothing else is touched.
// Stops (closing every connection) when destroyed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevImServer {
 public:
  static constexpr std::uint32_t kMaxBody = 1 << 20;
  static constexpr std::size_t kPushedOnSignIn = 20;
  // Sign-in refusals as the client reads them: renew the token, or a verdict in the message.
  static constexpr std::int32_t kErrorUnauthorized = -32600, kErrorTokenVerdict = -32000;
  static constexpr const char* kDefaultSigningHost = "im.signature.host";

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen, or when the
  // state file is there but cannot be read (it is left as it is).
  // The directory must outlive the server.
  DevImServer(const DevSeed& seed, DevDirectory& directory, DevSessions& sessions, std::uint16_t port = 0,
              std::string signingHost = kDefaultSigningHost, std::filesystem::path stateFile = {});
  ~DevImServer();
  DevImServer(const DevImServer&) = delete;
  DevImServer& operator=(const DevImServer&) = delete;

  std::uint16_t port() const;

  // A stored message of one conversation, in send order.
  struct StoredMessage {
    std::uint64_t convMsgId = 0;
    std::uint64_t msgTime = 0;
    std::uint64_t senderUid = 0;
    std::string content;
    // The one reader of a message written to a single member (an account's answer to one
    // follower's menu tap); 0 for everyone in the conversation.
    std::uint64_t onlyTo = 0;
    // Taken back by its sender: no one reads it any more, and the inbox entries carrying it say so.
    bool recalled = false;
  };
  std::vector<StoredMessage> history(const std::string& conversationId) const;
  // The highest inbox id a user acknowledged; 0 before any.
  std::uint64_t acknowledged(std::uint64_t uid) const;
  // The conversation message id up to which the user read the conversation; 0 before any.
  std::uint64_t readCursor(std::uint64_t uid, const std::string& conversationId) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
