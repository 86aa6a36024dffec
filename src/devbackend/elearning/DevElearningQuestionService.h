#pragma once
// The questions and exams of the e-learning main service, on its host (the same signed
// requests, snake_case answers the client recases, {"code", "message"} refusals):
//
//   exercises of a course resource, "v3/<project>/<target>/<course>/exercise/...": "status",
//     "start" (a new attempt, or the open one again; "isStart" false shows the last one),
//     "questionlist" ("qIds", comma-separated), "savebatch?serial_id=" (JSON body
//     [{"questionId", "costSecond", "answers"}]), "getbestrueslt"; and
//     "v6/<project>/<target>/<course>/exercise/finish" ("serialId"): judged against the seeded
//     answers, the resource then counts as studied;
//   the exams of a train, "v5/<project>/<target>/exam/...": "getuserexamlist" (each with the
//     learner's result: 0 not taken, 1 not passed, 2 passed, 3 waiting for marking),
//     "getonlineexaminfo", "start" (refused once no resit is left), "getquestions",
//     "saveanswers?unitId=&examId=&paperId=" (JSON body as above, here also empty) and "end"
//     (scored; ending an ended attempt again answers the same result and counts nothing), for the
//     online exams (exam type 0); "getofflineexaminfo" for the offline ones (type 1: the period,
//     how it is taken and the learner's seeded result with its sub-subjects). Exam times are wall
//     times in UTC with their offset ("2026-01-02T03:04:05+00:00").
//
// An attempt belongs to the learner who started it: another learner's serial, a finished
// attempt, a question outside the paper or a body that is no such list is refused and nothing is
// stored. Every write is saved in the store's state file.

#include <httplib.h>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningQuestionService {
 public:
  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, DevElearningStore& store, DevSessions& sessions);
};
