/*
 * Answers the course-video requests of the e-learning host: files and quiz points, quiz answers,
 * watched spans, likes and plays. Every route goes through Service::serve, which finds the
 * learner, runs one handler under keptOnce and sends its answer or refusal. Handlers check that
 * the learner may study the course, then hold the store's mutex while they work on the kept state
 * and save it before answering. A quiz answer depends on an earlier getvideourl, which makes the
 * series that saveAnswer looks up.
 */
#include "devbackend/elearning/DevElearningVideoService.h"

#include <regex>
#include <set>

#include "devbackend/elearning/DevElearningHttp.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

// Refusal code for a span report whose check text disagrees with its own video, course, span or
// letter.
constexpr const char* kBadCheck = "ELEARNING/VIDEO_STAT_INVALID";
// The "type" a seeded resource must have to count as a video; a resource without a type reads as 0
// and is left out.
constexpr int kVideo = 1;

Refusal invalid(std::string message) {
  return {400, de::kInvalid, std::move(message)};
}

// The check letter of a watched-span report, as the client makes it.
char checkLetter(long long video, long long unit, long long start, long long end) {
  // Video 12, unit 5, span 0 to 30 give 12 + 15 + 0 + 270 = 297, and 297 % 26 = 11, which is 'l'.
  // The second modulo keeps the index within 0 to 25 for a negative sum too, as % takes the sign
  // of its left side.
  const long long sum = video + 3 * unit + 7 * start + 9 * end;
  return static_cast<char>('a' + ((sum % 26) + 26) % 26);
}

// Holds references only, so the store and the sessions must outlive the routes that use it.
class Service {
 public:
  Service(DevElearningStore& store, DevSessions& sessions) : store_(store), sessions_(sessions) {}

  // Runs a handler for the signed-in learner. The first capture of the route must be the project,
  // as it is what the learner is looked up with.
  template <class F>
  void serve(const In& in, Out& out, F answer) {
    const auto uid = de::learner(store_, sessions_, in, out, in.matches[1]);
    // A uid of 0 means no learner was found: the handler does not run and nothing is added to the
    // response here.
    if (uid == 0) return;
    // The handler is passed as a callback bound to the uid, so keptOnce decides whether it runs
    // for this request.
    de::reply(sessions_, out, de::keptOnce(store_, uid, in, [&] { return answer(uid); }));
  }

  // The video of a request's course the learner may study under its target.
  const json* video(std::uint64_t uid, const std::string& target, const std::string& course,
                    const std::string& videoId, Refusal& refusal) const {
    // Text that is no whole number gives an empty optional and so ends in the same refusal as a
    // course out of reach.
    const auto t = de::whole(target);
    const auto c = de::whole(course);
    // The comma expressions fill refusal and return null, so callers test the pointer first and
    // read refusal only when it is null.
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return refusal = {403, de::kNotEnrolled, "the learner cannot study this course here"}, nullptr;
    const auto v = de::whole(videoId);
    // Receives the course the video was found in, which is compared with the requested one below:
    // a video of another course is refused as not found.
    const json* holder = nullptr;
    const json* resource = v ? store_.resource(*v, &holder) : nullptr;
    if (!resource || resource->value("type", 0) != kVideo || holder->value("id", 0LL) != *c)
      return refusal = {404, de::kNotFound, "no such video in this course"}, nullptr;
    return resource;
  }
  // Key of the learner's entry in "video_serials", "video_answers" and "watched": learner 7 and
  // video 12 give "7:12". Changing its form would cut learners off from what is already kept.
  std::string key(std::uint64_t uid, long long video) const {
    return std::to_string(uid) + ":" + std::to_string(video);
  }
  // The learner's quiz series of a video, made on first use (store locked).
  std::string serialOf(std::uint64_t uid, long long video) {
    auto& serials = store_.state()["video_serials"];
    const auto k = key(uid, video);
    if (!serials.contains(k)) {
      // Made once and then reused, so a later getvideourl gives the same series and an answer sent
      // for an earlier one still matches.
      serials[k] = DevSessions::randomText(16);
      store_.save();
    }
    return serials[k];
  }

  Answer url(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const json* resource = video(uid, in.matches[2], in.matches[3], de::field(in, "videoId"), refusal);
    if (!resource) return refusal;
    const auto id = (*resource)["id"].get<long long>();
    json questions = json::array();
    // Each quiz point becomes an entry with a list of one question: second 30 and question 5 give
    // question_in_time 30 and question_ids [5].
    for (const auto& point : DevElearningStore::listOf(*resource, "quiz"))
      questions.push_back({{"question_in_time", point.value("at", 0)},
                           {"question_ids", json::array({point.value("question", 0LL)})}});
    // Held to the end of the answer, because serialOf below may add to the state that is read
    // here.
    const std::lock_guard lock(store_.mutex());
    json answers = json::array();
    // value() works with a default instead of adding an entry, so a learner without answers gets
    // an empty list and the state stays as it was.
    const json given =
        store_.state().value("video_answers", json::object()).value(key(uid, id), json::object());
    // The keys are the decimal question ids saveAnswer wrote, which is why stoll can read them
    // back. The result is 1 for right and 2 for wrong.
    for (const auto& [question, saved] : given.items())
      answers.push_back({{"question_id", std::stoll(question)}, {"last_result", saved.value("result", 0)}});
    // The media address repeats the Host header, so the client fetches the files from the address
    // it already reached. Video 12 is the file "12.mp4" there.
    return json{{"hosts", json::array({"http://" + in.get_header_value("Host") + "/media"})},
                {"files", json::array({{{"quality", 1}, {"urls", std::to_string(id) + ".mp4"}}})},
                {"questions", questions},
                {"serial_id", serialOf(uid, id)},
                {"answers", answers},
                {"link_document", 0},
                {"link_document_time_span", json::array()}};
  }

  // The quiz questions of the course's videos.
  std::set<long long> quizOf(const json& course) const {
    // A set, so a question asked in several videos of the course counts once.
    std::set<long long> ids;
    for (const json* r : DevElearningStore::resourcesOf(course))
      for (const auto& point : DevElearningStore::listOf(*r, "quiz"))
        ids.insert(point.value("question", 0LL));
    return ids;
  }

  Answer questions(std::uint64_t uid, const In& in) const {
    const auto t = de::whole(in.matches[2]);
    const auto c = de::whole(in.matches[3]);
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    const auto quiz = quizOf(*store_.course(*c));
    json list = json::array();
    std::string ids = de::field(in, "qIds");
    // For "12,15" the pieces start at 0 and 3, and the next start, 6, lies past the size 5 and
    // ends the loop. With <= an empty list still runs once, on an empty piece.
    for (std::size_t at = 0; at <= ids.size();) {
      const auto comma = std::min(ids.find(',', at), ids.size());
      const auto id = de::whole(ids.substr(at, comma - at));
      // Only quiz questions of this course are given out. One id that fails refuses the whole
      // request, not just its own row.
      const json* q = id && quiz.contains(*id) ? store_.question(*id) : nullptr;
      if (!q) return invalid("qIds names no quiz question of this course");
      list.push_back(DevElearningStore::questionRow(*q, std::nullopt));
      at = comma + 1;
    }
    return list;
  }

  Answer saveAnswer(std::uint64_t uid, const In& in) {
    const auto t = de::whole(in.matches[2]);
    const auto c = de::whole(in.matches[3]);
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    // With exceptions off, malformed JSON gives a discarded value that is no object. That test has
    // to come first, since value() throws on anything but an object.
    const auto body = json::parse(in.body, nullptr, false);
    if (!body.is_object() || !body.value("serialId", json()).is_string() ||
        !body.value("userAnswers", json()).is_array() || body["userAnswers"].empty())
      return invalid("the body is no {\"serialId\", \"userAnswers\": [...]}");
    const std::lock_guard lock(store_.mutex());
    // The series names the video: it must be one of the learner's videos of this course.
    long long videoId = 0;
    const std::string serial = body.value("serialId", std::string());
    for (const json* r : DevElearningStore::resourcesOf(*store_.course(*c))) {
      const auto k = key(uid, r->value("id", 0LL));
      if (store_.state().value("video_serials", json::object()).value(k, std::string()) == serial)
        videoId = r->value("id", 0LL);
    }
    // 0 stands for no match, so a video cannot have the id 0.
    if (videoId == 0)
      return Refusal{403, de::kNotYours, "the quiz series is not the learner's in this course"};
    std::set<long long> quiz;
    for (const auto& point : DevElearningStore::listOf(*store_.resource(videoId), "quiz"))
      quiz.insert(point.value("question", 0LL));
    json echo = json::array();
    // Collected apart from the state and merged after the loop, so a bad entry refuses the request
    // without storing the answers before it.
    json saved = json::object();
    for (const auto& entry : body["userAnswers"]) {
      // An entry that is no object gets a null id and is refused below, before value() is called
      // on it. The id may come as 15 or as "15".
      const auto id = entry.is_object() ? entry.value("questionId", json()) : json();
      const auto number = id.is_string()           ? de::whole(id.get<std::string>())
                          : id.is_number_integer() ? std::optional<long long>(id.get<long long>())
                                                   : std::nullopt;
      if (!number || !quiz.contains(*number)) return invalid("questionId is no quiz question of this video");
      const auto answers = entry.value("answers", json::array());
      const json* q = store_.question(*number);
      // A question answered twice in one request keeps its last answer here, while the echo lists
      // both.
      saved[std::to_string(*number)] = {{"answers", answers},
                                        {"result", DevElearningStore::rightAnswer(*q, answers) ? 1 : 2}};
      echo.push_back({{"question_id", *number},
                      {"answer_time", de::dateText(de::nowMs(sessions_))},
                      {"answers", answers}});
    }
    // operator[] adds a null for a first answer, which has to become an object before update can
    // merge into it.
    auto& kept = store_.state()["video_answers"][key(uid, videoId)];
    if (!kept.is_object()) kept = json::object();
    // Replaces only the questions answered now; earlier answers to others of the video stay.
    kept.update(saved);
    store_.save();
    return echo;
  }

  // A watched-span report of the bundling entry.
  Answer videoStat(std::uint64_t uid, const In& in) {
    // Captures 1 to 4 are project, target, course and video; 5 to 9 are the check text's video,
    // unit, start, end and letter. The whole text must match, so one request carries one report.
    static const std::regex kInner(
        R"(^/course/videostat\?projectId=([^&]*)&targetId=(\d+)&courseId=(\d+)&videoId=(\d+)&vs=v(\d+)u(\d+)s(\d+)e(\d+)([a-z])$)");
    std::smatch m;
    // Kept in a variable because the captures in m point into it.
    const std::string inner = de::field(in, "urls");
    if (!std::regex_match(inner, m, kInner)) return invalid("urls holds no video report this service runs");
    // The report names its own project, apart from the one in the route, so it is checked here as
    // well.
    if (m[1] != store_.project()) return Refusal{404, de::kNoProject, "no such e-learning project"};
    Refusal refusal;
    const json* resource = video(uid, m[2], m[3], m[4], refusal);
    if (!resource) return refusal;
    const auto id = std::stoll(m[5]);
    const auto unit = std::stoll(m[6]), start = std::stoll(m[7]), end = std::stoll(m[8]);
    // The check text must repeat the video, carry the course id as its unit and have a start no
    // later than its end. For course 5 and video 12, "v12u5s0e30l" passes.
    if (id != (*resource)["id"].get<long long>() || unit != std::stoll(m[3]) || start > end ||
        m[9].str()[0] != checkLetter(id, unit, start, end))
      return Refusal{400, kBadCheck, "the report's check text does not match its span"};
    const std::lock_guard lock(store_.mutex());
    auto& watched = store_.state()["watched"][key(uid, id)];
    // Keeps the furthest second reached, not a sum of spans, and never lets it fall. With a
    // duration of 100 and 40 kept, an end of 130 gives 100, and a later end of 60 leaves 100.
    watched = std::max(watched.is_number() ? watched.get<long long>() : 0LL,
                       std::min(end, resource->value("duration", 0LL)));
    store_.markViewed(uid, id, de::nowMs(sessions_));
    // Marked at most once, when the rated seconds are first reached. A video without rated seconds
    // is finished by its first report.
    if (watched.get<long long>() >= resource->value("rated_seconds", 0LL) && !store_.finished(uid, id))
      store_.markFinished(uid, id, de::nowMs(sessions_));
    store_.save();
    return json{{"result", 1}};
  }

  // The counters belong to the video, not to the learner: each request that gets here adds one,
  // and the first sets 1. The kind is the key inside the video's entry.
  Answer count(std::uint64_t uid, const In& in, const char* kind) {
    Refusal refusal;
    const json* resource = video(uid, in.matches[2], in.matches[3], de::field(in, "videoId"), refusal);
    if (!resource) return refusal;
    const std::lock_guard lock(store_.mutex());
    auto& counter = store_.state()["video_counts"][std::to_string((*resource)["id"].get<long long>())][kind];
    counter = counter.is_number() ? counter.get<long long>() + 1 : 1;
    store_.save();
    return json{{"result", 1}};
  }

  Answer useStats(std::uint64_t uid, const In& in) {
    const auto t = de::whole(in.matches[2]);
    const auto c = de::whole(in.matches[3]);
    if (!t || !c || !store_.reachable(uid, *t, *c))
      return Refusal{403, de::kNotEnrolled, "the learner cannot study this course here"};
    const std::lock_guard lock(store_.mutex());
    const json counts = store_.state().value("video_counts", json::object());
    json list = json::array();
    for (const json* r : DevElearningStore::resourcesOf(*store_.course(*c))) {
      if (r->value("type", 0) != kVideo) continue;
      // A video nobody has counted yet reads as an empty object and is listed with 0 likes.
      const auto mine = counts.value(std::to_string(r->value("id", 0LL)), json::object());
      list.push_back({{"resource_id", (*r)["id"]}, {"like_count", mine.value("likes", 0)}});
    }
    return list;
  }

 private:
  DevElearningStore& store_;
  DevSessions& sessions_;
};

}  // namespace

void DevElearningVideoService::addRoutes(httplib::Server& server, DevElearningStore& store,
                                         DevSessions& sessions) {
  // Shared, because the service must live on with the routes after this function returns.
  auto service = std::make_shared<Service>(store, sessions);
  const auto route = de::routesOf(server, service);
  // Captures 1, 2 and 3 are project, target and course, and the handlers read them by number. A
  // new group before them would shift what each handler sees.
  const std::string course = "/v3/([^/]+)/([^/]+)/([^/]+)/";
  route(course + "course/getvideourl", [](Service& s, auto uid, const In& in) { return s.url(uid, in); });
  route(course + "serial/videoquestionlist",
        [](Service& s, auto uid, const In& in) { return s.questions(uid, in); });
  route(course + "course/savevideoanswer",
        [](Service& s, auto uid, const In& in) { return s.saveAnswer(uid, in); });
  // Only the project is in this path; target, course and video come from the report inside "urls".
  route("/v3/([^/]+)/multi/index", [](Service& s, auto uid, const In& in) { return s.videoStat(uid, in); });
  const std::string counters = "/v6/([^/]+)/([^/]+)/([^/]+)/Course/";
  route(counters + "AddVideoLikeCount",
        [](Service& s, auto uid, const In& in) { return s.count(uid, in, "likes"); });
  route(counters + "AddVideoPlayCount",
        [](Service& s, auto uid, const In& in) { return s.count(uid, in, "plays"); });
  route(counters + "GetVideoUseStatList",
        [](Service& s, auto uid, const In& in) { return s.useStats(uid, in); });
}
