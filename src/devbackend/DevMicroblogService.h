#pragma once
// The microblog service on 127.0.0.1 over DevMicroblogStore: posts (write, read, delete, forward,
// report, read by ids, view counts), the timelines (the square, the followed users, one user, a
// circle, the hand-picked, a topic's and a city's posts, a post's forwards), the hot posts and an
// empty list of pinned items, the topics, user counters, follow relations, votes, the signed-in
// user's circles ("/<version>/circles", the address a deployment names as the circle list) and
// upload sessions for attachments, handed out by the content service for the folder
// "/microblog/<uid>" (attachments are content-service entries; posts keep their ids as sent).
// Comments and praises belong to the interaction service and are not served here.
//
// Every request must carry a valid MAC "Authorization", checked like the user centre's; a
// refusal answers {"code", "message", "server_time"}. Malformed JSON is refused, bodies over
// DevUserCenter::kMaxBody too; neither changes anything. A request's "vorgId" and "orgId" pick
// the virtual-organisation scope.
//
// The API lives under "<baseUrl>/<version>/" for any version text. Listening when the
// constructor returns; stopped when destroyed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevMicroblogService {
 public:
  // A content-service session that lets `uid` upload into `folder`.
  using UploadGrant = std::function<std::string(std::uint64_t uid, const std::string& folder)>;

  // Keeps a seeded post's picture as a content-service file; its entry id, or "" when it cannot.
  using PictureKeeper =
      std::function<std::string(const std::string& folder, const std::string& name, const std::string& png)>;

  // Told of every post written, seeded ones too (the interaction service keeps the mentions).
  using MentionSink =
      std::function<void(const std::string& postId, std::uint64_t author, const std::string& content)>;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen, or when the
  // state file is there but cannot be read (it is left as it is). Without `grant` no upload
  // sessions are handed out; without `keepPicture` the seeded posts go without their pictures;
  // without `mentions` nobody hears of a post's mentions.
  DevMicroblogService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                      std::filesystem::path stateFile = {}, UploadGrant grant = {},
                      PictureKeeper keepPicture = {}, MentionSink mentions = {});
  ~DevMicroblogService();
  DevMicroblogService(const DevMicroblogService&) = delete;
  DevMicroblogService& operator=(const DevMicroblogService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/": the microblog host as its environment names it (the client adds
  // its API version).
  std::string baseUrl() const;
  // The posts not deleted.
  std::size_t postCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
