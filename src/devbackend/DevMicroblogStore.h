#pragma once
// The microblog's state and rules, behind DevMicroblogService: posts (the square's posts and a
// circle's, forwards of them), follow relations, votes, topics, view counts and reports, each
// answered as JSON in the microblog service's own form. Every call names the signed-in user who
// asks; a write checks that user's right first (own posts and own follows only, a circle one
// belongs to, one choice per voter) and a refused write answers its refusal and changes nothing.
//
// Posts belong to the square (scope type "0") or to a circle (another scope type, with the
// circle's scope id); a user's circles are the organisation node they sit in. A post written in a
// virtual organisation's scope (both ids given) is read only in that scope, and the others only
// without one. Ids (posts, relations, votes, options, topics, reports) come from counters that
// never go back, so a deleted post's id never names another one.
//
// Starts from the seed's "microblog" part; with a state file the state is read from it at start
// (when present) and written to it, whole and renamed into place, after every change. Any thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"

class DevMicroblogStore {
 public:
  static constexpr std::size_t kDefaultPage = 20, kMaxPage = 100, kMaxIds = 100;
  // A longer post is answered cut to this many characters, the whole text in "article".
  static constexpr std::size_t kShownCharacters = 190;
  static constexpr const char* kSquareScope = "0";
  static constexpr const char* kCircleScope = "2";

  // The virtual-organisation scope of a request: both ids, or none (0 and 0).
  struct Scope {
    std::uint64_t orgId = 0;
    std::uint64_t vOrgId = 0;
  };
  // Which page: older than maxMid (0: the newest), or from offset; `count` asks for the total.
  struct Paging {
    std::uint64_t maxMid = 0;
    std::uint64_t offset = 0;
    std::size_t limit = kDefaultPage;
    bool count = false;
  };
  // An answer (status 200 and its body) or a refusal (its status, code and message).
  struct Answer {
    int status = 200;
    nlohmann::json body;
    std::string code;
    std::string message;
    bool refused() const { return !code.empty(); }
  };

  // Keeps a seeded picture (or, named ".mp4", a movie) as a content-service file at
  // `folder`/`name`; its entry id, or "" when it cannot be kept.
  using PictureKeeper =
      std::function<std::string(const std::string& folder, const std::string& name, const std::string& png)>;

  // Told of every post written (seeded ones too): its id, author and text, for the mentions the
  // text makes.
  using MentionSink =
      std::function<void(const std::string& postId, std::uint64_t author, const std::string& content)>;

  // Throws std::runtime_error when the state file is there but cannot be read (it is left as it
  // is). Without a keeper the seeded posts go without their pictures.
  DevMicroblogStore(const DevSeed& seed, DevClock clock, std::filesystem::path stateFile = {},
                    PictureKeeper keepPicture = {}, MentionSink mentions = {});

  // The PNG bytes of a seeded picture: a reading-room view in the colour.
  static std::string picture(std::uint32_t rgb);
  // The bytes of a seeded movie of so many seconds whose first frame is the colour.
  static std::string movie(std::int64_t seconds, std::uint32_t rgb);
  ~DevMicroblogStore();
  DevMicroblogStore(const DevMicroblogStore&) = delete;
  DevMicroblogStore& operator=(const DevMicroblogStore&) = delete;

  // Posts.
  Answer create(std::uint64_t uid, Scope scope, const nlohmann::json& body);
  Answer forward(std::uint64_t uid, Scope scope, const nlohmann::json& body);
  Answer post(std::uint64_t uid, Scope scope, const std::string& id) const;
  Answer remove(std::uint64_t uid, Scope scope, const std::string& id);
  Answer postsByIds(std::uint64_t uid, Scope scope, const nlohmann::json& body) const;
  Answer report(std::uint64_t uid, Scope scope, const nlohmann::json& body);
  // View counts: read, or moved on by one.
  Answer glance(std::uint64_t uid, Scope scope, const std::string& id, bool add);
  Answer glances(std::uint64_t uid, Scope scope, const nlohmann::json& body);

  // Timelines: "square" (id "0"), "rss" (the signed-in user's followed users and their own),
  // "user" (one user's posts) and "community" (a circle, by its scope id).
  Answer timeline(std::uint64_t uid, Scope scope, const std::string& name, const std::string& id,
                  const Paging& paging) const;
  Answer forwards(std::uint64_t uid, Scope scope, const std::string& id, const Paging& paging) const;
  Answer handpicked(std::uint64_t uid, Scope scope, const Paging& paging) const;
  // A topic's posts; a scope type other than "0" keeps the posts of that scope only.
  Answer tagged(std::uint64_t uid, Scope scope, const std::string& topic, const std::string& scopeType,
                const std::string& scopeId, const Paging& paging) const;
  Answer city(std::uint64_t uid, Scope scope, const std::string& name, const Paging& paging) const;
  // The hot posts sent within the period (most forwarded and viewed first), page 0 first.
  struct Period {
    std::chrono::system_clock::time_point from, to;
  };
  Answer hot(std::uint64_t uid, Scope scope, Period period, std::uint64_t page, std::size_t size,
             bool count) const;
  // The topics, most used first, page 0 first.
  Answer topics(Scope scope, std::uint64_t page, std::size_t size) const;

  // Users and follow relations.
  Answer counter(std::uint64_t uid, Scope scope, std::uint64_t other) const;
  Answer circles(std::uint64_t uid, const Paging& paging) const;
  Answer follow(std::uint64_t uid, std::uint64_t follower, const nlohmann::json& body);
  Answer unfollow(std::uint64_t uid, std::uint64_t follower, std::uint64_t followed);
  // The users `who` follows (`idols`), or who follow `who`, newest relation first, below max_fid.
  Answer followList(std::uint64_t uid, std::uint64_t who, bool idols, std::uint64_t maxFid, std::size_t limit,
                    bool count) const;
  Answer relation(std::uint64_t uid, std::uint64_t me, std::uint64_t other) const;

  // Votes.
  Answer createVote(std::uint64_t uid, const nlohmann::json& body);
  Answer choose(std::uint64_t uid, const std::string& voteId, const nlohmann::json& body);
  Answer voteInfos(std::uint64_t uid, const nlohmann::json& body) const;
  Answer voteResults(std::uint64_t uid, const std::string& voteId) const;

  std::size_t postCount() const;  // live ones

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
