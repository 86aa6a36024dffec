#pragma once
// The backend's starting data: one school organisation with its nodes, the users with their
// passwords (development accounts, shown by `campus-devbackend --help`), the friendships, each
// with the conversation its two users chat in, the groups with their members and conversation,
// the official accounts with their followers, menus and first messages, and a short history of
// messages (texts, a drawn picture, a voice) the backend delivers when it starts from the seed. Read from
// resources/devbackend/seed.json.
// Its "microblog" part holds the first posts of the microblog and its follow relations.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DevOrgNode {
  std::uint64_t nodeId = 0;
  std::string nodeName;
  std::uint64_t parentId = 0;
};

struct DevUser {
  std::uint64_t uid = 0;
  std::string loginName;
  std::string password;
  std::string nickName;
  std::uint64_t nodeId = 0;
  std::string mobile;  // empty: the account cannot sign in by SMS
  // The nodes the user may work in when more than one (a teacher who also leads a class): the
  // user chooses one of them after signing in. Each is a node of the organisation.
  std::vector<std::uint64_t> identities;
};

struct DevFriendship {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::string conversationId;
  // The id of the two-person group the IM tool service names for the friendship; set by the
  // backend's directory, 0 in the seed.
  std::uint64_t pairGroupId = 0;
};

struct DevGroup {
  std::uint64_t gid = 0;
  std::string name;
  std::string conversationId;
  std::vector<std::uint64_t> members;  // the owner first
  std::string introduction;
};

struct DevOfficialAccount {
  std::uint64_t id = 0;
  std::string name;
  std::string uri;             // decimal digits
  std::string conversationId;  // decimal digits
  std::string description;
  std::vector<std::uint64_t> followers;
  std::string menu;  // the account's menu as the service sends it (JSON text), "" for none
  // What the account answers a follower who taps a menu item, by the item's key.
  std::vector<std::pair<std::string, std::string>> replies;
};

// A seeded message: a line of text, or an attachment whose file the backend makes at start
// (a drawn picture of `pictureSubject`, a generated voice of `voiceSeconds`, a file `fileName`
// holding `fileText`, a drawn picture or a one-page PDF) and keeps in the content service; `content` is then
// the whole message as the IM service delivers it.
struct DevSeedMessage {
  std::string conversationId;
  std::uint64_t senderUid = 0;
  std::string text;
  std::string pictureSubject;
  std::uint32_t voiceSeconds = 0;
  std::string content;
  std::string fileName;  // a plain file name, no folder
  std::string fileText;
  std::string filePicture;   // or a drawn picture of this subject (a ".png" file)
  std::string filePdfTitle;  // or a one-page PDF with this title (a ".pdf" file)
};

// A comment or an interaction the interaction service starts with, on an object of any service
// (named by business type, object type and id) whose author is `objectOwner`.
struct DevSeedInteraction {
  std::string type;  // "COMMENT", "PRAISE" or "FAVOR"
  std::string bizType;
  std::string objectType;
  std::string objectId;
  std::uint64_t objectOwner = 0;
  std::uint64_t uid = 0;  // who commented or praised
  std::string content;    // comments only
};

// A seeded user's avatar: a small picture the backend draws at start in the user's colour.
struct DevSeedAvatar {
  std::uint64_t uid = 0;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

// An activity the activity service starts with, in the seed's organisation: its members joined
// (the creator among them), its photos pictures the backend draws into the content service.
struct DevSeedActivityPhoto {
  std::string name;  // the picture's file name, unique within the activity
  std::uint64_t uploader = 0;
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

struct DevSeedActivity {
  std::uint64_t activityId = 0;
  std::string name;
  std::string description;
  std::string typeName;
  std::string geoName;
  double geoLongitude = 0;
  double geoLatitude = 0;
  // Times as the activity client reads them ("2027-01-10T09:00:00.000+08:00"), or relative to when
  // the service takes the seed: "now", "now+90m", "now-2h", "now+3d", so that an activity may be
  // under way whenever the backend starts.
  std::string beginDate, endDate, applyBeginDate, applyEndDate;
  std::uint64_t creator = 0;
  std::int64_t joinLimit = 0;  // 0: no limit
  std::vector<std::uint64_t> members;
  std::vector<DevSeedActivityPhoto> photos;
  // The sign-up form's page (the service hands it out form-encoded); empty: none, a person signs
  // up with one tap.
  std::string applyFormHtml;
  // The part of the campus it is held in: the activity list offers each named part as an area
  // under the whole campus; empty: none.
  std::string area;
};

// A picture of a user's people album, drawn into the content service at start.
struct DevSeedAlbumPhoto {
  std::uint64_t uid = 0;
  std::string name;       // the file name, unique within the user's album
  std::uint32_t rgb = 0;  // 0xRRGGBB
};

// The forum's starting content: categories, sections (each with its owner, managers and
// ordinary members; `approval` when joining waits for a manager) and posts with their replies.
struct DevForumCategory {
  std::string uuid;
  std::string name;
};
struct DevForumSection {
  std::string name;
  std::string intro;
  std::string tags;      // names joined by ","
  std::string category;  // a category's uuid, or empty
  std::uint64_t owner = 0;
  std::vector<std::uint64_t> managers;
  std::vector<std::uint64_t> members;
  bool approval = false;
};
// A post or reply may carry an id of its own ("id"), so the other services' seeds can name it;
// the others get the ids the forum hands out.
struct DevForumReply {
  std::string id;
  std::uint64_t uid = 0;
  std::string article;
};
struct DevForumPost {
  std::string id;
  std::size_t section = 0;  // its place in DevForumSeed::sections
  std::uint64_t uid = 0;
  std::string title;
  std::string article;
  bool top = false;
  bool fine = false;
  std::vector<DevForumReply> replies;
};
struct DevForumSeed {
  std::vector<DevForumCategory> categories;
  std::vector<DevForumSection> sections;
  std::vector<DevForumPost> posts;
};

// The microblog's starting content: posts in the order they were written (a forward names an
// earlier post by its key, a vote's choices name its options by place), and who follows whom.
// A post sent days ago says how long before the start it was sent ("posted": "now-3d", in
// minutes, hours or days); the others follow ten minutes apart up to the start, so the posts that
// name a time stand before them.
struct DevSeedVote {
  std::string title;
  std::int64_t voteType = 0;  // 0 one choice, 1 several
  std::vector<std::string> options;
  std::vector<std::pair<std::uint64_t, std::vector<std::size_t>>> choices;  // voter, option places
};

struct DevSeedPost {
  std::string key;  // empty: no forward names it
  // The post's id when the seed names one (other seeded data, such as comments, refer to it);
  // never all digits, so it never meets an id the service gives.
  std::string id;
  std::uint64_t authorUid = 0;
  std::string content;
  std::string imageList;  // content-service entry ids joined by ","
  std::string city;
  std::string place;  // the named place the post was sent from, "" for none
  bool handpicked = false;
  std::string forwardOf;  // the key of the post it forwards
  // 0xRRGGBB of a picture drawn at start and attached as a content-service file.
  std::optional<std::uint32_t> picture;
  // A short video of so many seconds, its first frame and preview in the colour, kept as a
  // content-service file at start; 0: none.
  std::int64_t videoSeconds = 0;
  std::uint32_t videoColour = 0;
  std::optional<DevSeedVote> vote;
  std::chrono::minutes age{0};  // how long before the start it was sent; 0: in the seed's order
  std::uint32_t views = 0;      // how often it was looked at before the start
};

struct DevMicroblogSeed {
  std::vector<DevSeedPost> posts;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> follows;  // follower, followed
};

struct DevSeed {
  std::uint64_t orgId = 0;
  std::string orgName;
  std::string orgFullName;
  std::vector<DevOrgNode> nodes;
  // The organisation's friend policies ("organization"."friend_policies"): name and value, as the
  // friend service lists them to the client.
  std::vector<std::pair<std::string, std::string>> friendPolicies;
  std::vector<DevUser> users;
  std::vector<DevFriendship> friendships;
  std::vector<DevGroup> groups;
  std::vector<DevOfficialAccount> officialAccounts;
  std::vector<DevSeedMessage> history;
  std::vector<DevSeedInteraction> interactions;
  std::vector<DevSeedAvatar> avatars;  // users without one show the client's default picture
  std::vector<DevSeedActivity> activities;
  std::vector<DevSeedAlbumPhoto> albumPhotos;
  // Under "forum"; the seed is refused when it names an unknown user, section or category,
  // repeats a section name, or has a post or reply by someone outside its section.
  DevForumSeed forum;
  // The one code every SMS sign-in takes: nothing is sent anywhere. Empty: no SMS sign-in.
  std::string smsCode;
  DevMicroblogSeed microblog;
  // The personal page, flower and backpack content (the "personal" object) as JSON text, read by
  // the services that keep it; empty when the file has none.
  std::string personal;
  // The lotteries with their prizes and past draws (the "lottery" object) as JSON text, read by
  // the lottery service; empty when the file has none.
  std::string lottery;
  // The app-list catalogue (the "appbox" object: its "apps", each of an organisation and a
  // category) as JSON text, read by the app-list service; empty when the file has none.
  std::string appbox;
  // The e-learning project, its trains and who is enrolled in them (the "elearning" object) as
  // JSON text, read by the e-learning services; empty when the file has none.
  std::string elearning;

  // The seed of a JSON text; nothing (with the reason) when it is malformed, a user id, login
  // name, mobile number, group id or conversation repeats, a friendship or group names an unknown user, or
  // a history message is sent by someone outside its conversation or is not one text, picture, voice
  // of up to 60 s or file of a plain name, or an avatar names an unknown user,
  // repeats one or has no "#rrggbb" colour. A microblog post by an unknown user, a forward of no earlier
  // post, a repeated post key, a follow of oneself or a vote choice outside its options also make it
  // refused. An activity that repeats an id, names an unknown
  // user or repeats a photo's name, or an album picture that names an unknown user or repeats a
  // name, also make it refused.
  static std::optional<DevSeed> parse(const std::string& text, std::string* error = nullptr);
  static std::optional<DevSeed> load(const std::string& path, std::string* error = nullptr);
  // The seed file of the source tree.
  static std::string defaultPath();

  // A seeded text (a post, an app's address) names a page of the backend's own as
  // "{pages}/<name>.html"; the services give it with the pages' base in this run in its place
  // (the port changes from run to run). An empty base leaves the text as it is.
  static constexpr const char* kPagesMarker = "{pages}";
  static std::string withPages(const std::string& text, const std::string& pagesBase);

  const DevUser* userByLogin(const std::string& loginName) const;
  const DevUser* userById(std::uint64_t uid) const;
  const DevUser* userByMobile(const std::string& mobile) const;
  const DevFriendship* conversation(const std::string& conversationId) const;
  const DevGroup* group(const std::string& conversationId) const;
  // Everyone who takes part in a conversation, a friendship's or a group's; none for an unknown one.
  std::vector<std::uint64_t> members(const std::string& conversationId) const;
};
