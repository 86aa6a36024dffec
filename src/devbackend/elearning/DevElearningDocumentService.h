#pragma once
// The course documents, on the e-learning main service's host (signed requests, snake_case
// answers the client recases, {"code", "message"} refusals):
//
//   "v2/cloud/document/query" ("document_id"): the document service's play data, a PDF and its
//     page images below the host's "/media/documents/<id>" (the document base address is the
//     main service's), of the seeded "document_type" (1 when none: no image group, so it can be
//     downloaded);
//   "v3/<project>/<target>/<course>/course/userdocument" ("documentId"): the reading seconds
//     credited and the seconds the document asks for;
//   "v3/<project>/<target>/<course>/course/documentstat" ("documentId", "seconds"): reading time
//     credited, at most the time since the last live report (a record kept offline and sent again
//     with its record key earns what it says); once it reaches the rated seconds the document
//     counts as studied.
//
// A learner reads only documents of courses he may study. Credited seconds are kept in the
// store's state file.

#include <httplib.h>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningDocumentService {
 public:
  // A report credits no more than this, whatever it claims.
  static constexpr long long kMaxReportSeconds = 600;

  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, DevElearningStore& store, DevSessions& sessions);
};
