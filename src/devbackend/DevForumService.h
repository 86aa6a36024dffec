#pragma once
// The forum service on 127.0.0.1, as the forum client calls it under "<baseUrl>" (any version
// text): sections (their information, creation and editing by the owner, the followed, managed
// and hot lists, search by name or tag, tags and categories), membership (following, which
// waits for a manager's approval in a section that asks for it, leaving, the member list and
// role changes by the owner and managers), posts (writing, reading one or a batch, counters,
// reports, the section, followed, own and replied-to timelines), replies (the numbered threads
// under a post, the replies to the signed-in user's posts and their unread count), the moderator
// marks (top and fine) and deletion, and the content-service upload session for pictures.
// Picture ids are kept as the client sends them.
//
// Every request must carry a valid MAC "Authorization" (checked like the user centre's; a
// refusal answers 401 with the code the client acts on). Every write checks the signed-in
// user's right first: posts and replies are written by the section's members, deleted by their
// author or the section's moderators (its owner and managers), topped and marked fine by the
// moderators only; a section is edited by its owner. A refused write, malformed JSON and a body
// over kMaxBody answer the service's error body ("FORUM/..." codes) and change nothing. Ids are
// never given twice. With a state file the forum is read from it at start (when present) and
// written to it, whole and renamed into place, after every change; without one it lives in
// memory. Listening when the constructor returns; stopped when destroyed.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devbackend/DevContentService.h"
#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevForumService {
 public:
  static constexpr std::size_t kMaxBody = 1 << 20;
  static constexpr std::uint32_t kMaxPage = 100;
  static constexpr std::size_t kMaxIds = 100;  // of one batch read
  // Lengths in UTF-16 units.
  static constexpr std::size_t kMaxSectionName = 50, kMaxIntro = 500, kMaxTitle = 100, kMaxArticle = 10000;
  // The version the client's default addresses carry; any other is served the same.
  static constexpr const char* kVersionPath = "v0.2/";
  static constexpr auto kUploadSessionLifetime = std::chrono::hours(24 * 30);

  // Told of every post ("OBJECT") and reply ("THREAD") written through the service: its id,
  // author and text, for the mentions the interaction service keeps.
  using MentionSink = std::function<void(const std::string& objectType, const std::string& id,
                                         std::uint64_t author, const std::string& text)>;

  // `port` 0 takes any free port; `content` (which must outlive the service) hands out the
  // picture upload sessions, none without it; without `mentions` nobody hears of a post's
  // mentions. Throws std::runtime_error when it cannot listen or the state file is there and
  // cannot be read (it is left as it is).
  DevForumService(const DevSeed& seed, DevSessions& sessions, std::uint16_t port = 0,
                  std::filesystem::path stateFile = {}, DevContentService* content = nullptr,
                  MentionSink mentions = {});
  ~DevForumService();
  DevForumService(const DevForumService&) = delete;
  DevForumService& operator=(const DevForumService&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>/v0.2/": the forum base address as the client's environment names it.
  std::string baseUrl() const;
  // Where the backend's own pages lie, for the "{pages}" a seeded text names (DevForumState).
  void setPagesBase(std::string base);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
