#pragma once
// The IM tool service's conversation lookups, served beside the IM session service (the client
// names one host for both): which group stands behind a conversation ("/groups?convid="), the
// two-person group behind a friendship ("/group_p2p?to_uri=|gid=|convid=", one of the three) and
// the do-not-disturb settings ("/conversations/policies/nodisturb", each user's, kept by the
// directory, and set per conversation with "/conversations/<convid>/policies/nodisturb"). A client
// that cannot place a conversation drops its messages, so these must answer for every
// conversation of the signed-in user; a conversation the user is not in answers no items.
// The same host is the IM tool service ("/v0.1"): the user's authorities ("/api/authorities", none
// granted) and the chat input's served more-panel entries ("/menus", "/group_menus", none).
// Every request must carry a valid MAC "Authorization".
//
// The same host is the IM QR-code service ("/v2.0"): a scanned sign-in code's channel takes who
// scanned it and the session handed over, and names the application waiting on it (kSignInApp,
// for any channel id; the app list needs a signed request).
//
// The user's conversation with the system account (where friend notices without a friendship
// land) is named as a two-person group as well. Two users have one two-person group, the
// directory's pair (DevDirectory::pairOf), whether they are friends or not.

#include <cstdint>

#include "devbackend/DevDirectory.h"
#include "devbackend/DevSessions.h"

namespace httplib {
class Server;
}

class DevToolRoutes {
 public:
  static constexpr std::uint64_t kP2PGroupBase = DevDirectory::kPairGroupBase;
  static constexpr const char* kSignInApp = "campus-web";
  static constexpr const char* kSignInAppName = "校园网页版";

  // Adds the routes to `server`; `directory` and `sessions` must outlive it.
  static void install(httplib::Server& server, DevDirectory& directory, const DevSessions& sessions);
};
