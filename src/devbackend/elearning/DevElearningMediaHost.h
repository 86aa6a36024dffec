#pragma once
// The files behind the course resources, on the e-learning main service's host under "/media/"
// (the addresses its play information names), made from the seed when first asked and kept in
// memory: "/media/<video id>.mp4", a short movie of the kind the platform's player reads (one
// video track as long as the seeded duration), and "/media/documents/<document id>/document.pdf"
// and ".../image/<page>.png", a PDF of the seeded page count and a picture per page. Like a file
// host they need no sign-in and answer byte ranges; anything else is 404.

#include <httplib.h>

#include "devbackend/elearning/DevElearningStore.h"

class DevElearningMediaHost {
 public:
  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, const DevElearningStore& store);

  // The files' bytes; "" when the seed has no such resource.
  static std::string movie(const DevElearningStore& store, long long videoId);
  static std::string pdf(const DevElearningStore& store, long long documentId);
  static std::string page(const DevElearningStore& store, long long documentId, int page);
};
