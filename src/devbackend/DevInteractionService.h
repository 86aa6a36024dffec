#pragma once
// The comments and interactions service on 127.0.0.1: comments on any object of any service
// (named by business type, object type and id, so it knows nothing of microblogs or forums),
// praises and favours, the mentions (the client's "<M uid>@name</M>", or "@" and a seeded user's
// nick or login name) a comment or another service's post makes,
// reports of comments, each object's counters, each user's unread counters and the heat-ranked
// object lists. Every request must carry a valid MAC "Authorization", checked like the user
// centre's; a refusal answers {"code", "message", "server_time"} with an "INTERACTION/..." code
// (the MAC refusals keep the user centre's codes).
//
// Rights: a user comments, praises and favours as themselves, deletes only their own comments and
// withdraws only their own interactions, and reads only their own "to me" and "by me" lists and
// unread counters; reading a "to me" list's first page marks its entries read. An object's owner
// (also as another record's parent) is the one its first record named. The heat weights are not the users' to
// set: those writes are refused. A refused or malformed write changes nothing.
//
// Comment and interaction ids are never given twice, also across deletions and restarts. With a
// state file everything is read from it at start (when present) and written to it, whole and
// renamed into place, after every change; without one it lives in memory. Starting without saved
// state takes the seed's interactions.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevInteractionService {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;
  static constexpr std::size_t kMaxContent = 2000;  // UTF-16 units of a comment
  static constexpr std::size_t kMaxText = 200;      // bytes of an id, type or other text
  static constexpr std::size_t kMaxBatch = 100;     // object ids or types of one request
  static constexpr std::uint64_t kDefaultPage = 20, kMaxPage = 100;
  // Heat: each comment, praise and favour on an object adds its weight.
  static constexpr double kCommentWeight = 2, kPraiseWeight = 1, kFavorWeight = 1;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen, or when the
  // state file is there but cannot be read (it is left as it is).
  DevInteractionService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                        std::filesystem::path stateFile = {});
  ~DevInteractionService();
  DevInteractionService(const DevInteractionService&) = delete;
  DevInteractionService& operator=(const DevInteractionService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/v0.1/": the base address as the client's environment names it.
  std::string baseUrl() const;

  // Another service's object was written (a post, "OBJECT"; a forum reply, "THREAD"): keeps the
  // mentions its text makes, as "AT" records of that object type owned by the author.
  void recordMentions(const std::string& bizType, const std::string& objectType, const std::string& objectId,
                      std::uint64_t author, const std::string& content);

  // Tests: how many comments and interactions (mentions included) are kept.
  std::size_t commentCount() const;
  std::size_t interactionCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
