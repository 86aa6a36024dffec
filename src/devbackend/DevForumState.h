#pragma once
// What the development forum keeps: sections with their members, posts, replies (the numbered
// threads under a post), reports, the tag names with their ids and each user's last read reply,
// with the counters that hand out ids, so an id is never given twice, not even after a delete or
// a restart. Built from the seed, or read from its state file; written whole, beside the file
// and renamed into place. The records are written as the forum client reads them.
//
// Not guarded: its owner (DevForumService) holds the lock around every use. Included by the
// forum's sources only: it brings json along.

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevSeed.h"

struct DevForumState {
  // A member's role in a section, as the client reads it.
  static constexpr std::int64_t kNoMember = 0, kOwner = 1, kManager = 2, kMember = 3, kWaiting = 4;
  static constexpr std::uint32_t kFlagTop = 1, kFlagFine = 2;
  // The summary of a post in the lists: its first characters, in UTF-16 units.
  static constexpr std::size_t kSummaryLength = 140;

  struct Member {
    std::int64_t role = kMember;
    std::int64_t joinedAt = 0;  // ms since 1970
  };
  struct Section {
    std::uint64_t fid = 0;
    std::string name;
    std::string intro;
    std::string imageId;  // a content-service entry id, as the client sent it
    std::string tags;     // names joined by ","
    std::string category;
    std::string addition;
    std::uint32_t check = 0;  // 1: joining waits for a manager
    std::int64_t createdAt = 0;
    std::uint64_t owner = 0;
    std::map<std::uint64_t, Member> members;  // the owner among them
  };
  struct Post {
    std::string id;  // what the client names it by
    std::uint64_t pid = 0;
    std::uint64_t fid = 0;
    std::uint64_t uid = 0;
    std::string title;
    std::string article;
    std::string imageList;  // content-service entry ids joined by ",", as the client sent them
    std::string contentCategory;
    std::string source;
    nlohmann::json geo;  // an object, or null
    std::string addition;
    std::int64_t createdAt = 0;
    std::int64_t activeAt = 0;  // the cursor of the timelines; unique among posts
    std::uint32_t flag = 0;
    std::uint32_t glanceNum = 0;
    std::uint32_t lastFloor = 0;
    bool deleted = false;
  };
  struct Thread {
    std::string id;
    std::uint64_t tid = 0;
    std::uint64_t pid = 0;
    std::uint64_t uid = 0;
    std::uint32_t floor = 0;
    std::string article;
    std::string imageList;
    std::string contentCategory;
    std::string source;
    nlohmann::json geo;
    std::string addition;
    std::int64_t createdAt = 0;
    bool deleted = false;
  };
  struct Report {
    std::uint64_t rid = 0;
    std::uint64_t uid = 0;
    std::uint64_t pid = 0;
    std::uint64_t tid = 0;  // 0: the whole post
    std::uint32_t type = 0;
    std::string description;
    std::int64_t reportedAt = 0;
  };
  struct Category {
    std::string uuid;
    std::string name;
  };

  std::vector<Category> categories;
  std::vector<Section> sections;
  std::vector<Post> posts;
  std::vector<Thread> threads;
  std::vector<Report> reports;
  std::map<std::string, std::uint64_t> tagIds;
  std::map<std::uint64_t, std::uint64_t> lastReadThread;  // by uid
  std::uint64_t lastFid = 0, lastPid = 0, lastTid = 0, lastRid = 0, lastTag = 0;
  std::int64_t lastStamp = 0;

  // The seed's forum at `nowMs`: the posts an hour apart, the newest a minute old, each reply a
  // minute after the one before.
  static DevForumState fromSeed(const DevSeed& seed, std::int64_t nowMs);
  // Nothing when there is no file; throws std::runtime_error when one is there and cannot be
  // read, or names a user the seed does not know (the file is left as it is).
  static std::optional<DevForumState> load(const std::filesystem::path& file, const DevSeed& seed);
  // False (told on stderr) when the file could not be replaced; the last whole one stays.
  [[nodiscard]] bool save(const std::filesystem::path& file) const;

  // A time later than every one handed out before: the posts' activity order never ties.
  std::int64_t stamp(std::int64_t nowMs);
  // Records a section's tags under ids of their own, the first time each name appears.
  void registerTags(const std::string& tags);

  Section* section(std::uint64_t fid);
  Section* sectionById(const std::string& id);
  Post* postById(const std::string& id);
  Post* post(std::uint64_t pid);
  const Post* post(std::uint64_t pid) const;
  const Section* section(std::uint64_t fid) const;
  Thread* threadById(const std::string& id);
  const Category* category(const std::string& uuid) const;

  std::int64_t role(const Section& s, std::uint64_t uid) const;
  static bool moderates(std::int64_t role) { return role == kOwner || role == kManager; }
  static bool belongs(std::int64_t role) { return role == kOwner || role == kManager || role == kMember; }
  std::uint32_t liveThreads(const Post& p) const;
  std::uint32_t livePosts(const Section& s) const;
  std::uint32_t memberCount(const Section& s) const;
  std::uint64_t heat(const Section& s) const;

  // The ids the client names things by (a seeded post or reply may have one of its own).
  static std::string sectionId(std::uint64_t fid) { return "forum-" + std::to_string(fid); }
  static std::string postId(std::uint64_t pid) { return "post-" + std::to_string(pid); }
  static std::string threadId(std::uint64_t tid) { return "thread-" + std::to_string(tid); }

  // Where the backend's own web pages are served, for the "{pages}" of the seeded texts
  // (DevSeed::withPages); the records give the texts with it in its place.
  std::string pagesBase;
  std::string withPages(const std::string& text) const;

  // The records as the client reads them; `viewer` is the signed-in user (the section's role and
  // forbidden operations are that user's).
  nlohmann::json sectionJSON(const Section& s, std::uint64_t viewer) const;
  nlohmann::json memberJSON(const Section& s, std::uint64_t uid) const;
  nlohmann::json postJSON(const Post& p) const;
  nlohmann::json threadJSON(const Thread& t) const;
  nlohmann::json tagJSON(const std::string& name) const;
  static std::string isoTime(std::int64_t ms);
};
