#pragma once
// The questions and answers of the e-learning main service, on its host (signed requests,
// snake_case answers the client recases, {"code", "message"} refusals):
//
//   lists: "v6/<project>/<target>/quiz/quizlist" (all, "quizType" 3, or the most answered, 2)
//     and ".../quiz/myquizlist" (the learner's own), by "courseId", "pageIndex" from 0 and
//     "pageSize", with the questions per month; "v3/<project>/quiz/replylist" ("quizId"), teacher
//     replies first; "v6/<project>/<target>/quiz/searchreplylist" ("keyword"): the answers of the questions
//     that hold it;
//   writes: "v3/<project>/<target>/<course>/quiz/create" and, for open courses,
//     "v6/<project>/0/<course>/quiz/create" ("catalogId", 0 for the whole course, "content");
//     "v1/<project>/quiz/pursuecreate" ("quizId", "content": an answer, or the asker's follow-up);
//     "v3/<project>/quiz/update" and ".../quiz/delete" ("id", "isReply");
//   experts: "v6/<project>/expert/getexpertonlinecount?courseIds=..." and
//     "v6/<project>/expert/getonlineexpert" ("courseId");
//   notes: "v3/<project>/<target>/note/list" ("pageIndex" from 0, "pageSize", "CourseId"), the
//     learner's own, newest first; ".../<target>/<course>/note/create" ("catalogId", "content"),
//     ".../<target>/<course>/note/edit" and ".../<target>/note/delete" ("noteId").
//
// The seed's "qa" questions (with their replies) and "notes" are where the state starts; every write is kept
// in the store's state file. A learner reads the questions of the trains he is in and of the open
// courses (target 0, or a number that names no train, as 2 the open courses' screens keep), answers the
// questions he reads, asks only where he may study, edits and deletes only his own questions and replies, and
// writes, reads and deletes only his own notes; empty or overlong contents are refused and nothing is stored.

#include <httplib.h>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningQaService {
 public:
  // The longest content, in UTF-16 units as the app counts its limits.
  static constexpr std::size_t kMaxContent = 2000;

  // Adds the routes to the main service's server before it listens.
  static void addRoutes(httplib::Server& server, DevElearningStore& store, DevSessions& sessions);
};
