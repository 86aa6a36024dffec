#pragma once
// The course videos of the e-learning main service, on its host (signed requests, snake_case
// answers the client recases, {"code", "message"} refusals):
//
//   "v3/<project>/<target>/<course>/course/getvideourl" ("videoId"): the video's files on the
//     host's "/media/" path, its quiz points (second and question) from the seed, the learner's
//     quiz series and his earlier quiz answers;
//   "v3/<project>/<target>/<course>/serial/videoquestionlist" ("qIds"): the quiz questions;
//   "v3/<project>/<target>/<course>/course/savevideoanswer" (JSON body {"serialId", "platCode",
//     "userAnswers": [{"questionId", "costSecond", "answers"}]}): a quiz answer of the learner's
//     series to a question of the video;
//   "v3/<project>/multi/index" ("urls" = "/course/videostat?projectId=&targetId=&courseId=
//     &videoId=&vs=<check text>"): a watched span, its check letter recomputed; once the learner
//     has watched up to the video's rated seconds the video counts as studied;
//   "v6/<project>/<target>/<course>/Course/AddVideoLikeCount", ".../AddVideoPlayCount"
//     ("videoId") and ".../GetVideoUseStatList".
//
// Everything a learner does here is kept in the store's state file.

#include <httplib.h>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningVideoService {
 public:
  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, DevElearningStore& store, DevSessions& sessions);
};
