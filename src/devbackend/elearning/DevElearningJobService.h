#pragma once
// The e-learning job service on 127.0.0.1: the catalogue side the client reads with GET and
// keeps in the service's own snake_case (nothing is recased). Addresses:
//
//   "v1/projects/<project>": the project (id, name, "domain", "web_domain");
//   "v1/project/uc_organizations/<org>": the project of the seeded organisation with the account
//     service's client id and secret (nothing for another organisation);
//   "v1/<project>/index": the learning index, a "train" section of the learner's train courses
//     and an "other" section of the open courses, each course with its resource counts by kind;
//   "v1/<project>/single_courses/search": the open courses, paged by "$offset" and "$limit",
//     ordered by "$orderby" ("sort", "last", "pop"), restricted by "title" and "cids", and
//     "v1/<project>/single_courses/searchcondition": the catalogue options "cids" take;
//   "v1/<project>/global/search", ".../trains/search", ".../jobs/search" ("title", "$offset",
//     "$limit", "cids"): open courses and the project's trains by title and catalogue options
//     (no jobs are seeded), and "v1/<project>/trains/searchcondition": the options a train
//     carries, the same group as the open courses';
//   "v1/<project>/banners": the seeded banners of the study home, each linking to a train
//     ("channel" "train"), a job guide ("job") or a course ("other") by "link_id", with the
//     cover of what it links to as its picture unless it names one;
//   "v1/<project>/recommends": a row of the open courses and one of the trains open for enrolment;
//   PUT "v1/<project>/single_courses/<id>/enroll": the learner joins an open course at once;
//   DELETE "v1/<project>/trains/<id>/enroll": an enrolment the learner made is cancelled (the
//     seeded ones are the school's);
//   job guides, "v1/<project>/jobs" (with the learner's goal), "v1/<project>/jobs/<id>" and
//     "v1/<project>/trains/<id>" (one detail shape), PUT "v1/<project>/jobs/<id>/mine" (the goal),
//     and the seeded evaluations "v1/<project>/<courses|trains|jobs>/<id>/evaluations";
//   rankings by hours, "v1/projects/<project>/ranks" and ".../trains/<train>/ranks", a train's
//     learners ".../trains/<train>/learners" and an exam's best scores
//     ".../trains/<train>/exams/<exam>/ranks" (a train's to whoever browses it, an exam's to
//     its learners only);
//   "v1/<project>/learning": the learner's learning entries (his trains and the open courses he
//     has begun) with his totals; "v1/<project>/learning/search": one group of them ("group" 1
//     learning, 4 finished), after "last_train_id" or "last_single_course_id".
//
// Every request must carry a valid MAC "Authorization"; another project is refused with
// {"code", "message"}. Listening when the constructor returns; stopped when destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devbackend/DevSessions.h"
#include "devbackend/elearning/DevElearningStore.h"

class DevElearningJobService {
 public:
  static constexpr std::size_t kMaxBody = 64 * 1024;

  // `port` 0 takes any free port. Throws std::runtime_error when it cannot listen.
  DevElearningJobService(DevElearningStore& store, DevSessions& sessions, std::uint16_t port = 0);
  ~DevElearningJobService();
  DevElearningJobService(const DevElearningJobService&) = delete;
  DevElearningJobService& operator=(const DevElearningJobService&) = delete;

  std::uint16_t port() const;
  std::string baseUrl() const;

  // POST "v1/im_material/images" ("image_url"): the picture at an address kept as an IM material,
  // for a share to carry. `keep` keeps it and names it; nothing when it cannot.
  struct Material {
    std::string materialId, sourceId, md5;
  };
  using MaterialKeeper = std::function<std::optional<Material>(const std::string& imageUrl)>;
  void setMaterialKeeper(MaterialKeeper keep);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
