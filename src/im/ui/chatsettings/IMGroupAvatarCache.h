#pragma once
// A group avatar's address keeps its value when the avatar changes, so the cached copies of it
// are made stale: the URL cache's response is rewritten to expire at once (or dropped when there
// is none) and the redirect cache's entry is removed, and the views still showing the address
// get the picture anew. The settings page and the recent list both do this after an avatar
// change.

#include <string>

class IMGroupAvatarCache {
 public:
  // `dropDateHeader`: the rewritten response also loses its "Date" header (its value moves to
  // "Expires" either way).
  static void expire(const std::string& address, bool dropDateHeader);
};
