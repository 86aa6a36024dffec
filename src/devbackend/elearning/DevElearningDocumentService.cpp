#include "devbackend/elearning/DevElearningDocumentService.h"

#include "devbackend/elearning/DevElearningHttp.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

constexpr int kDocument = 2;

class Service {
 public:
  Service(DevElearningStore& store, DevSessions& sessions) : store_(store), sessions_(sessions) {}

  template <class F>
  void serve(const In& in, Out& out, F answer) {
    // The document service names no project; its signed learner is enough.
    const auto uid = in.matches.size() > 1 ? de::learner(store_, sessions_, in, out, in.matches[1])
                                           : DevHttp::signedUser(sessions_, in, out);
    if (uid == 0) return;
    de::reply(sessions_, out, de::keptOnce(store_, uid, in, [&] { return answer(uid); }));
  }

  // A document of a course the learner may study (under `target`, or anywhere without one).
  const json* document(std::uint64_t uid, const std::string& id, const std::string* target,
                       Refusal& refusal) const {
    const auto d = de::whole(id);
    const json* course = nullptr;
    const json* resource = d ? store_.resource(*d, &course) : nullptr;
    if (!resource || resource->value("type", 0) != kDocument)
      return refusal = {404, de::kNotFound, "no such document"}, nullptr;
    const auto c = course->value("id", 0LL);
    bool reachable = false;
    if (target) {
      const auto t = de::whole(*target);
      reachable = t && store_.reachable(uid, *t, c);
    } else {
      reachable = store_.reachable(uid, 0, c);
      for (const auto& train : DevElearningStore::listOf(store_.seed(), "trains"))
        reachable = reachable || store_.reachable(uid, train.value("target_id", 0LL), c);
    }
    if (!reachable)
      return refusal = {403, de::kNotEnrolled, "the learner cannot study this document"}, nullptr;
    return resource;
  }

  Answer query(std::uint64_t uid, const In& in) const {
    Refusal refusal;
    const json* doc = document(uid, de::field(in, "document_id"), nullptr, refusal);
    if (!doc) return refusal;
    const auto id = (*doc)["id"].get<long long>();
    const int pages = doc->value("pages", 1);
    json names = json::array();
    for (int page = 1; page <= pages; ++page)
      names.push_back(std::to_string(page) + ".png");
    return json{{"hosts", json::array({"http://" + in.get_header_value("Host") + "/media/documents/" +
                                       std::to_string(id)})},
                {"count", pages},
                {"is_swf", 0},
                {"files", json::array({{{"type", "pdf"},
                                        {"file_names", json::array()},
                                        {"path", "document.pdf"},
                                        {"file_size", doc->value("size", 0)}},
                                       {{"type", "image"},
                                        {"file_names", names},
                                        {"path", "image"},
                                        {"file_size", doc->value("size", 0)}}})},
                {"original_files", json::array()},
                {"doc_status", 1},
                // 2 is a document of page images only, which the course screen does not download;
                // these documents have their PDF too.
                {"document_type", doc->value("document_type", 1)}};
  }

  std::string key(std::uint64_t uid, long long id) const {
    return std::to_string(uid) + ":" + std::to_string(id);
  }

  Answer reading(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const std::string target = in.matches[2];
    const json* doc = document(uid, de::field(in, "documentId"), &target, refusal);
    if (!doc) return refusal;
    const auto id = (*doc)["id"].get<long long>();
    const std::lock_guard lock(store_.mutex());
    const auto read = store_.state().value("reading", json::object()).value(key(uid, id), json::object());
    const long long rated = doc->value("rated_seconds", 0LL);
    return json{{"finish_seconds", store_.finished(uid, id) ? rated : read.value("seconds", 0LL)},
                {"rated_seconds", rated}};
  }

  Answer report(std::uint64_t uid, const In& in) {
    Refusal refusal;
    const std::string target = in.matches[2];
    const json* doc = document(uid, de::field(in, "documentId"), &target, refusal);
    if (!doc) return refusal;
    const auto seconds = de::wholeField(in, "seconds");
    if (!seconds) return Refusal{400, de::kInvalid, "seconds is a whole number"};
    const auto id = (*doc)["id"].get<long long>();
    const std::lock_guard lock(store_.mutex());
    auto& read = store_.state()["reading"][key(uid, id)];
    if (!read.is_object()) read = {{"seconds", 0LL}, {"last", 0LL}};
    // A report with its record key is counted once by that key however often it arrives (the
    // report itself, and the replay of the record kept when its answer was lost or no report could
    // go). A live report earns no more than the time since the last live one: a reader sends its
    // unconfirmed seconds again until a report of them is confirmed, and two readers may report
    // the same reading, so live reports are never credited more than the time that passed. A
    // kept record's replay reports a reading the device already counted as credited (read
    // offline, or sent when the app stopped): it earns what it says, up to the bound of one
    // report, and leaves the live reports' clock where it was.
    const bool kept = !in.get_header_value(de::kKeptRecordHeader).empty();
    const long long now = de::nowMs(sessions_) / 1000;
    const long long last = read["last"].get<long long>();
    long long credited = std::min(*seconds, DevElearningDocumentService::kMaxReportSeconds);
    if (last > 0 && !kept) credited = std::min(credited, std::max(0LL, now - last));
    read["seconds"] = read["seconds"].get<long long>() + credited;
    if (!kept) read["last"] = now;
    store_.markViewed(uid, id, de::nowMs(sessions_));
    if (read["seconds"].get<long long>() >= doc->value("rated_seconds", 0LL) && !store_.finished(uid, id))
      store_.markFinished(uid, id, de::nowMs(sessions_));
    store_.save();
    return json{{"result", 1}};
  }

 private:
  DevElearningStore& store_;
  DevSessions& sessions_;
};

}  // namespace

void DevElearningDocumentService::addRoutes(httplib::Server& server, DevElearningStore& store,
                                            DevSessions& sessions) {
  auto service = std::make_shared<Service>(store, sessions);
  const auto route = de::routesOf(server, service);
  route("/v2/cloud/document/query", [](Service& s, auto uid, const In& in) { return s.query(uid, in); });
  route("/v3/([^/]+)/([^/]+)/([^/]+)/course/userdocument",
        [](Service& s, auto uid, const In& in) { return s.reading(uid, in); });
  route("/v3/([^/]+)/([^/]+)/([^/]+)/course/documentstat",
        [](Service& s, auto uid, const In& in) { return s.report(uid, in); });
}
