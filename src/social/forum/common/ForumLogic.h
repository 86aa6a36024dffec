#pragma once
// The user's placeholders in a web address a forum page opens: "${uid}", "${nickname}" and
// "${auth}" (the signature the request signer gives the address's host).
//
// Only a configured service host may learn who the user is by signature: "${auth}" is filled
// only for an https address whose host the signer signs, and is "" anywhere else. The uid and
// nick name go in as percent-encoded values, so a name cannot add parameters. The finished
// address is never logged.

#include <string>

class ForumLogic {
 public:
  // A blank template comes back unchanged.
  static std::string getZXUAuthURL(const std::string& url);
};
