#pragma once
// The whole development backend of one process: the seed, the sign-in sessions, the user centre,
// the IM access server, the IM friend, group and official-account services and the content service with its
// IM session service, on 127.0.0.1. Messages, files, friendships and groups survive a restart in the data
// folder; sign-ins do not (the client signs in again, and no key is kept on disk). With an endpoints path it
// writes there, once all listen, the small JSON file a client reads as its custom environment:
//
//   {"user_center": {"UCCustomUserCenterServerURLKey": "http://127.0.0.1:<port>/uc", ...},
//    "im": {"host": "127.0.0.1", "port": <port>, "signing_host": "im.signature.host"},
//    "im_services": {"friends": "http://127.0.0.1:<port>", "groups": "http://127.0.0.1:<port>",
//                    "official_accounts": "http://127.0.0.1:<port>", "agent": "http://127.0.0.1:<port>",
//                    "core_tool": "http://127.0.0.1:<port>",
//                    "tool": "http://127.0.0.1:<port>", "roam": "http://127.0.0.1:<port>"},
//    "content_service": {"CSCustomServerURLKey": "http://127.0.0.1:<port>/", ...},
//    "social_services": {"interaction": "http://127.0.0.1:<port>/v0.1/",
//                        "activity": "http://127.0.0.1:<port>", "mypage": "http://127.0.0.1:<port>",
//                        "album": "http://127.0.0.1:<port>",
//                        "microblog": "http://127.0.0.1:<port>/"}}
//
// The user-centre entries are the client's own custom-URL setting keys, so the dictionary can be
// handed to its environment as it stands; the services not served yet point at a closed port.
// The IM services are hosts without the API version the client adds.
// "roam", the roaming-message page's host, is the content service, which also hosts the tool
// service the client signs requests for.
// The social services are the base addresses as each client's environment names them.
// The forum's ("forum") is "http://127.0.0.1:<port>/v0.2/".
// "social_services" also names the personal page service ("me") and the backpack and flower
// service (both "flower" and "backpack", one host), each as "http://127.0.0.1:<port>".
// The lottery service ("lottery") is "http://127.0.0.1:<port>" as well.
// The app-list service ("appbox") is "http://127.0.0.1:<port>" as well; it keeps no state.
// "app_update" is the app-update service's stage base, "http://127.0.0.1:<port>/": every build
// asked about is the newest.
// The e-learning main service is "elearning_services"/"main" of the endpoints file, its job
// service (the catalogue) "elearning_services"/"job"; both share one store of what learners did.
// The main service's host is the document service's too ("document"). The account service is
// "account", with its development RSA public key, made at start, in "account_public_key".
// The user centre's avatar server, avatar CDN and content-session server are the content
// service's host, which keeps the avatars (DevAvatars).
// The backend's own web pages (what seeded links open, "{pages}" in the seed) are public files of
// the content service; "app_setting" names the settings page's about row and its page among them.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devbackend/DevActivityService.h"
#include "devbackend/DevAlbumService.h"
#include "devbackend/DevAnswerFaults.h"
#include "devbackend/DevAppBoxService.h"
#include "devbackend/DevAppUpdateService.h"
#include "devbackend/DevBackpackService.h"
#include "devbackend/DevContentService.h"
#include "devbackend/DevDirectory.h"
#include "devbackend/DevForumService.h"
#include "devbackend/DevFriendService.h"
#include "devbackend/DevGroupService.h"
#include "devbackend/DevImServer.h"
#include "devbackend/DevInteractionService.h"
#include "devbackend/DevLotteryService.h"
#include "devbackend/DevMePageService.h"
#include "devbackend/DevMicroblogService.h"
#include "devbackend/DevOfficialAccountService.h"
#include "devbackend/DevSeed.h"
#include "devbackend/DevSessions.h"
#include "devbackend/DevUnservedRecord.h"
#include "devbackend/DevUserCenter.h"
#include "devbackend/elearning/DevElearningAccountService.h"
#include "devbackend/elearning/DevElearningJobService.h"
#include "devbackend/elearning/DevElearningMainService.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevBackend {
 public:
  struct Options {
    std::uint16_t userCenterPort = 0;  // 0: any free port
    std::uint16_t imPort = 0;
    std::uint16_t friendsPort = 0;
    std::uint16_t contentPort = 0;
    std::uint16_t groupsPort = 0;
    std::uint16_t officialAccountsPort = 0;
    std::uint16_t interactionPort = 0;
    std::uint16_t activityPort = 0;
    std::uint16_t albumPort = 0;
    std::uint16_t forumPort = 0;
    std::uint16_t microblogPort = 0;
    std::uint16_t mePort = 0;
    // The backpack and flower service.
    std::uint16_t backpackPort = 0;
    std::uint16_t lotteryPort = 0;
    std::uint16_t appboxPort = 0;
    std::uint16_t appUpdatePort = 0;
    std::uint16_t elearningMainPort = 0;
    std::uint16_t elearningJobPort = 0;
    std::uint16_t elearningAccountPort = 0;
    std::string endpointsPath;  // empty: none written
    // Where the ports of the last start are kept (DevKeptPorts): each service left at port 0
    // takes its kept one again when it is free, and the ports taken are kept there once all
    // listen. Empty: nothing kept.
    std::string portsPath;
    // Where the state survives restarts (created when missing); empty: memory only.
    std::string dataFolder;
    // Forget the saved state and start again from the seed.
    bool reset = false;
    // Where the lottery's draws start their random sequence; none: a random start.
    std::optional<std::uint64_t> lotteryDrawSeed;
    DevClock clock = [] { return std::chrono::system_clock::now(); };
    // Told once of each request the backend could not serve (see DevUnservedRecord), on the
    // thread that met it; none: only recorded.
    DevUnservedRecord::Teller unservedTold;
  };

  static constexpr const char* kImStateFile = "im-state.json";
  // Accounts registered, and passwords, nicknames, mobile numbers and identities changed.
  static constexpr const char* kUserCenterStateFile = "user-center-state.json";
  // Friendships, friend requests and groups as the services changed them.
  static constexpr const char* kContactsStateFile = "contacts-state.json";
  // Comments, praises, favours and reports.
  static constexpr const char* kInteractionStateFile = "interaction-state.json";
  // Activities, their members and photos.
  static constexpr const char* kActivityStateFile = "activity-state.json";
  // The album pictures' times and the selfie missions done.
  static constexpr const char* kAlbumStateFile = "album-state.json";
  // Sections, members, posts and replies as the forum service changed them.
  static constexpr const char* kForumStateFile = "forum-state.json";
  // Posts, follow relations, votes and topics of the microblog.
  static constexpr const char* kMicroblogStateFile = "microblog-state.json";
  // Backpack items, received-item records, flowers sent and flower messages.
  static constexpr const char* kBackpackStateFile = "backpack-state.json";
  // The lottery's records of what was won.
  static constexpr const char* kLotteryStateFile = "lottery-state.json";
  // Studied resources, exercise attempts and exam attempts with their answers and scores.
  static constexpr const char* kElearningStateFile = "elearning-state.json";

  // Throws std::runtime_error when a server cannot listen, the data folder cannot be made, the
  // saved state cannot be read, or the endpoints cannot be written.
  DevBackend(DevSeed seed, Options options);
  ~DevBackend();
  DevBackend(const DevBackend&) = delete;
  DevBackend& operator=(const DevBackend&) = delete;

  const DevSeed& seed() const { return seed_; }
  DevSessions& sessions() { return sessions_; }
  DevUserCenter& userCenter() { return *userCenter_; }
  DevDirectory& directory() { return *directory_; }
  DevImServer& im() { return *im_; }
  DevFriendService& friends() { return *friends_; }
  DevContentService& content() { return *content_; }
  DevGroupService& groups() { return *groups_; }
  DevOfficialAccountService& officialAccounts() { return *officialAccounts_; }
  DevInteractionService& interaction() { return *interaction_; }
  DevActivityService& activity() { return *activity_; }
  DevAlbumService& album() { return *album_; }
  DevForumService& forum() { return *forum_; }
  DevMicroblogService& microblog() { return *microblog_; }
  DevMePageService& me() { return *me_; }
  DevBackpackService& backpack() { return *backpack_; }
  DevLotteryService& lottery() { return *lottery_; }
  DevAppBoxService& appbox() { return *appbox_; }
  DevAppUpdateService& appUpdate() { return *appUpdate_; }
  DevElearningMainService& elearningMain() { return *elearningMain_; }
  DevElearningJobService& elearningJob() { return *elearningJob_; }
  DevElearningAccountService& elearningAccount() { return *elearningAccount_; }
  // What the e-learning services share (a walk may seed an enrolment beside the seed's).
  DevElearningStore& elearningStore() { return *elearningStore_; }

  // What every HTTP answer meets for a while: held back, or refused (a slow or failing server).
  DevAnswerFaults& answerFaults() { return faults_; }

  // The endpoints JSON text.
  std::string endpoints() const;
  // Each service's port, by the name the ports file keeps it under.
  std::map<std::string, std::uint16_t> ports() const;
  // "METHOD /path" of every address a client asked this backend that no service has a route for
  // (what a walk through the app reaches and the backend does not answer), sorted; at most 256.
  std::vector<std::string> unservedRequests() const { return unserved_.addresses(); }

 private:
  // The options' ports by name, for the kept ports to fill in.
  static std::map<std::string, std::uint16_t*> portFields(Options& options);
  // Gives the seeded courses, trains and jobs without a cover one drawn for them (before the
  // e-learning services read the seed).
  void drawElearningCovers();
  // Gives the square's entries, the advertisement slots and the backpack's item types without a
  // picture one drawn for them (before the personal-page and backpack services read the seed).
  void drawPersonalPictures();
  // Each seeded prize without a picture its own: its subject on a band of colour.
  void drawPrizePictures();
  // Makes the files of the seeded picture and voice messages (or finds the ones kept before) and
  // gives each message its content, naming its file as an upload does.
  void keepSeededAttachments();
  void keepSeededFile(DevSeedMessage& message);
  // The seeded chat pictures' size in points (drawn at twice that).
  static constexpr double kSeededPictureWidth = 160;
  static constexpr double kSeededPictureHeight = 120;
  // Keeps a drawn picture in the content service's folder; its dentry id, "" when it could not.
  std::string keepPicture(const std::string& folder, const std::string& name, const std::string& png);
  // The backend's own web pages (what seeded links open), kept where the content service serves
  // them; their base address, "" when they could not be kept.
  std::string keepPages();

  DevSeed seed_;
  DevSessions sessions_;
  std::string pages_;           // the base of the backend's own web pages, "" when none could be kept
  DevUnservedRecord unserved_;  // outlives the services that write it
  DevAnswerFaults faults_;      // outlives the services that answer through it
  std::unique_ptr<DevUserCenter> userCenter_;
  std::unique_ptr<DevDirectory> directory_;  // outlives every service that reads it
  std::unique_ptr<DevImServer> im_;
  std::unique_ptr<DevFriendService> friends_;
  std::unique_ptr<DevContentService> content_;
  std::unique_ptr<DevGroupService> groups_;
  std::unique_ptr<DevOfficialAccountService> officialAccounts_;
  std::unique_ptr<DevInteractionService> interaction_;
  std::unique_ptr<DevActivityService> activity_;
  std::unique_ptr<DevAlbumService> album_;
  std::unique_ptr<DevForumService> forum_;  // hands out the content service's sessions
  // After content_: its upload sessions are the content service's.
  std::unique_ptr<DevMicroblogService> microblog_;
  std::unique_ptr<DevMePageService> me_;
  std::unique_ptr<DevBackpackService> backpack_;
  std::unique_ptr<DevLotteryService> lottery_;  // after backpack_: its draws are backpack items
  std::unique_ptr<DevAppBoxService> appbox_;
  std::unique_ptr<DevAppUpdateService> appUpdate_;
  std::unique_ptr<DevElearningStore> elearningStore_;  // outlives the services that share it
  std::unique_ptr<DevElearningMainService> elearningMain_;
  std::unique_ptr<DevElearningJobService> elearningJob_;
  std::unique_ptr<DevElearningAccountService> elearningAccount_;
};
