#pragma once
// Enrolment in trains, on the e-learning main service's host (signed requests, snake_case
// answers the client recases, {"code", "message"} refusals):
//
//   "v5/<project>/target/gettraintypelist": the train types with the number of trains open for
//     enrolment of each;
//   "v5/<project>/target/getpagetargetlistforuser": those trains, by "pageIndex" from 1 and
//     "pageSize", "trainTypeId" or "keyWord";
//   "v5/<project>/<train>/target/getRegField": the fields a train's enrolment asks for;
//   "v5/<project>/<target>/target/getuserlastenrollinfo": the details the learner gave last, and
//     the review of his enrolment in this train;
//   "v5/<project>/<target>/target/saveuserenrollinfo": the enrolment, with the details as
//     "EnrollModel.<Field>": refused outside the enrolment period, for a learner already in the
//     train, or without a required field; accepted at once unless the train reviews enrolments
//     or asks a price. The enrolment and the details are kept in the store's state file;
//   "v6/enroll/autoenroll" ("targetId"): the enrolment without a form, for a train that asks for
//     no required detail;
//   the form's pickers: "v5/<project>/target/getdepartmenttypetree" (the organisation's nodes)
//     and the seeded areas "v5/area/getareainfoarray" and "v5/area/GetAreaInfoVersion".

#include <httplib.h>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningTrainingService {
 public:
  static constexpr std::size_t kMaxDetail = 200;

  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, DevElearningStore& store, DevSessions& sessions);
};
