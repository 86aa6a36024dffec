#include "devbackend/elearning/DevElearningTrainingService.h"

#include <algorithm>
#include <cctype>

#include "devbackend/DevUserCenter.h"
#include "devbackend/elearning/DevElearningHttp.h"

namespace {

using json = nlohmann::json;
using dev_request::Answer;
using dev_request::Refusal;
namespace de = dev_elearning;
using In = httplib::Request;
using Out = httplib::Response;

constexpr const char* kDetailPrefix = "EnrollModel.";
constexpr const char* kAlreadyEnrolled = "ELEARNING/ALREADY_ENROLLED";
constexpr const char* kClosed = "ELEARNING/ENROLMENT_CLOSED";
constexpr const char* kRequired = "ELEARNING/FIELD_REQUIRED";

// The detail names the enrolment form saves, by the field type that edits them.
struct Detail {
  int type;
  const char* name;
};
constexpr Detail kDetails[] = {
    {2, "Tel"},
    {1, "Mobile"},
    {3, "Qq"},
    {4, "Province"},
    {5, "City"},
    {6, "District"},
    {7, "Address"},
    {8, "ZipCode"},
    {9, "CensusRegister"},
    {10, "Nation"},
    {11, "PoliticalStatus"},
    {12, "BirthDate"},
    {13, "Gender"},
    {14, "MaritalStatus"},
    {15, "Education"},
    {16, "DepartmentId"},
    {16, "DepartmentName"},
    {17, "ProfessionalTitle"},
    {18, "Major"},
    {19, "GraduateSchool"},
    {20, "GraduateTime"},
};

// "DepartmentName" -> "department_name": the client recases it back.
std::string snake(std::string_view name) {
  std::string out;
  for (const char ch : name) {
    if (std::isupper(static_cast<unsigned char>(ch)) && !out.empty()) out += '_';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return out;
}

class Service {
 public:
  Service(DevElearningStore& store, DevSessions& sessions) : store_(store), sessions_(sessions) {}

  template <class F>
  void serve(const In& in, Out& out, F answer) {
    const auto uid = de::learner(store_, sessions_, in, out, in.matches[1]);
    if (uid == 0) return;
    de::reply(sessions_, out, de::keptOnce(store_, uid, in, [&] { return answer(uid); }));
  }

  // The seeded trains open for enrolment.
  std::vector<const json*> enrolable() const {
    std::vector<const json*> out;
    for (const auto& train : DevElearningStore::listOf(store_.seed(), "trains"))
      if (train.contains("enrolment")) out.push_back(&train);
    return out;
  }
  const json* enrolableTrain(const std::string& target) const {
    const auto id = de::whole(target);
    const json* train = id ? store_.train(*id) : nullptr;
    return train && train->contains("enrolment") ? train : nullptr;
  }
  std::string typeName(const json& train) const {
    for (const auto& type : DevElearningStore::listOf(store_.seed(), "train_types"))
      if (type.value("id", 0LL) == train.value("type_id", 0LL)) return type.value("title", "");
    return {};
  }

  Answer types() const {
    json list = json::array();
    int sort = 0;
    for (const auto& type : DevElearningStore::listOf(store_.seed(), "train_types")) {
      const auto trains = enrolable();
      const auto count = std::count_if(trains.begin(), trains.end(), [&](const json* t) {
        return t->value("type_id", 0LL) == type.value("id", 0LL);
      });
      list.push_back({{"train_type_id", type.value("id", 0LL)},
                      {"title", type.value("title", "")},
                      {"sort_number", ++sort},
                      {"count", count}});
    }
    return list;
  }

  Answer trains(std::uint64_t uid, const In& in) const {
    const std::string index = de::field(in, "pageIndex");
    const std::string size = de::field(in, "pageSize");
    const auto page = index.empty() ? std::optional<long long>(1) : de::whole(index);
    const auto count = size.empty() ? std::optional<long long>(20) : de::whole(size);
    if (!page || !count || *page == 0 || *count == 0 || *count > 100)
      return Refusal{400, de::kInvalid, "pageIndex counts from 1, pageSize is 1 to 100"};
    const std::string type = de::field(in, "trainTypeId");
    const std::string keyword = de::field(in, "keyWord");
    std::vector<const json*> found;
    for (const json* train : enrolable()) {
      if (!type.empty() && type != "0" && type != std::to_string(train->value("type_id", 0LL))) continue;
      if (!keyword.empty() && !de::holdsText(train->value("name", ""), keyword)) continue;
      found.push_back(train);
    }
    json items = json::array();
    for (auto i = static_cast<std::size_t>((*page - 1) * *count);
         i < found.size() && items.size() < static_cast<std::size_t>(*count); ++i) {
      const json& train = *found[i];
      const json& enrolment = train["enrolment"];
      items.push_back(
          {{"train_id", train["target_id"]},
           {"train_title", train.value("name", "")},
           {"target_id", train["target_id"]},
           {"target_title", train.value("name", "")},
           {"train_type_name", typeName(train)},
           {"enroll_begin", enrolment.value("begin", "")},
           {"enroll_end", enrolment.value("end", "")},
           {"pass_hour", train.value("train_hour", 0.0)},
           {"can_enroll_on_mobile", 1},
           {"allow_enroll", store_.enrolment(uid, train["target_id"].get<long long>()).is_null() ? 1 : 0},
           {"price", enrolment.value("price", 0.0)},
           {"need_audit", enrolment.value("need_audit", false) ? 1 : 0},
           {"target_remark", train.value("remark", "")},
           {"train_remarks", train.value("remark", "")}});
    }
    return json{{"items", items}, {"total_count", found.size()}};
  }

  Answer fields(const std::string& target) const {
    const json* train = enrolableTrain(target);
    if (!train) return Refusal{404, de::kNotFound, "the train takes no enrolment"};
    json fixed = json::array(), custom = json::array();
    for (const auto& f : DevElearningStore::listOf((*train)["enrolment"], "fields"))
      fixed.push_back({{"project_filed_type", f.value("type", 0)},
                       {"field_name", f.value("name", "")},
                       {"is_require", f.value("required", false) ? "1" : "0"}});
    int sort = 0;
    for (const auto& f : DevElearningStore::listOf((*train)["enrolment"], "custom_fields"))
      custom.push_back({{"id", f.value("id", 0LL)},
                        {"ctrl_type", f.value("ctrl_type", 1)},
                        {"field_name", f.value("name", "")},
                        {"hint", f.value("hint", "")},
                        {"is_require", f.value("required", false) ? "1" : "0"},
                        {"properties", ""},
                        {"sort", ++sort}});
    return json{{"project_optional_field_list", fixed},
                {"project_custom_reg_info_list", json::array()},
                {"train_custom_reg_info_list", custom}};
  }

  Answer last(std::uint64_t uid, const std::string& target) {
    const auto id = de::whole(target);
    if (!id || !store_.train(*id)) return Refusal{404, de::kNotFound, "no such train"};
    const std::lock_guard lock(store_.mutex());
    json extend = json::object();
    const json given =
        store_.state().value("enrol_details", json::object()).value(std::to_string(uid), json::object());
    for (const auto& [name, value] : given.items())
      extend[snake(name)] =
          name == "DepartmentId" ? json(de::whole(value.get<std::string>()).value_or(0)) : value;
    const json enrolment = store_.enrolment(uid, *id);
    json review = nullptr;
    if (!enrolment.is_null())
      review = {
          {"audit_opinion", ""}, {"status", enrolment["status"]}, {"audit_time", enrolment.value("at", "")}};
    return json{{"user_enroll", review}, {"trainee_extend", extend}, {"enroll_custom_info", json::array()}};
  }

  // The departments an enrolment picks from: the organisation's nodes under one category.
  Answer departments() const {
    json list = json::array();
    for (const auto& node : store_.departments())
      list.push_back({{"id", node.nodeId}, {"name", node.nodeName}});
    return json::array({{{"id", store_.organisation()},
                         {"title", store_.seed().value("project_name", store_.project())},
                         {"children", json::array()},
                         {"departments", list}}});
  }

  // The seeded areas: provinces, cities and districts by their codes.
  Answer areas() const {
    const auto seeded = store_.seed().value("areas", json::object());
    json out = json::object();
    for (const char* level : {"prov", "city", "dist"}) {
      json list = json::array();
      for (const auto& area : DevElearningStore::listOf(seeded, level))
        list.push_back({{"id", area.value("id", "")}, {"text", area.value("text", "")}});
      out[level] = list;
    }
    return out;
  }
  Answer areaVersion() const {
    // The area data's version is a text the client keeps and compares as it came.
    const json version = store_.seed().value("areas", json::object()).value("version", json(1));
    return json{{"version", version.is_string() ? version.get<std::string>() : version.dump()}};
  }

  // An enrolment without a form: only for a train that asks for no required detail.
  // The learner's list asks for it at every opening of a train of his: one already in the train,
  // or whose enrolment waits, is answered his state, whether the train takes enrolments or not.
  Answer autoEnrol(std::uint64_t uid, const In& in) {
    const std::string target = de::field(in, "targetId");
    if (const auto id = de::whole(target); id && store_.train(*id)) {
      const json mine = store_.enrolment(uid, *id);
      if (mine.is_object()) return json{{"auto_enroll_status", mine.value("status", 0)}};
      if (store_.enrolled(uid, *id)) return json{{"auto_enroll_status", DevElearningStore::kEnrolled}};
    }
    const json* train = enrolableTrain(target);
    if (!train) return Refusal{404, de::kNotFound, "the train takes no enrolment"};
    for (const auto& f : DevElearningStore::listOf((*train)["enrolment"], "fields"))
      if (f.value("required", false))
        return Refusal{400, kRequired, f.value("name", "") + " is required: the train enrols by its form"};
    auto answer = save(uid, in, target);
    if (const auto* enrolled = std::get_if<json>(&answer))
      return json{{"auto_enroll_status", (*enrolled)["enroll_status"]}};
    return answer;
  }

  Answer save(std::uint64_t uid, const In& in, const std::string& target) {
    const json* train = enrolableTrain(target);
    if (!train) return Refusal{404, de::kNotFound, "the train takes no enrolment"};
    const json& enrolment = (*train)["enrolment"];
    const std::string now = DevUserCenter::isoTime(sessions_.now());
    if (now < enrolment.value("begin", "") || now > enrolment.value("end", "9999"))
      return Refusal{403, kClosed, "the train's enrolment is closed"};
    const auto id = (*train)["target_id"].get<long long>();
    if (store_.enrolled(uid, id) || !store_.enrolment(uid, id).is_null())
      return Refusal{409, kAlreadyEnrolled, "the learner has enrolled in this train already"};
    json details = json::object();
    for (const auto& detail : kDetails) {
      const std::string key = std::string(kDetailPrefix) + detail.name;
      if (!in.has_param(key) && !in.has_file(key)) continue;
      const std::string value = de::field(in, key.c_str());
      if (value.size() > DevElearningTrainingService::kMaxDetail)
        return Refusal{400, de::kInvalid, std::string(detail.name) + " is too long"};
      if (std::string(detail.name) == "DepartmentId" && !value.empty() && !de::whole(value))
        return Refusal{400, de::kInvalid, "DepartmentId is no department id"};
      details[detail.name] = value;
    }
    for (const auto& f : DevElearningStore::listOf(enrolment, "fields")) {
      if (!f.value("required", false)) continue;
      bool given = false;
      for (const auto& detail : kDetails)
        if (detail.type == f.value("type", 0)) {
          const auto value = details.value(detail.name, std::string());
          given = given || value.find_first_not_of(" \t") != std::string::npos;
        }
      if (!given) return Refusal{400, kRequired, f.value("name", "") + " is required"};
    }
    const std::lock_guard lock(store_.mutex());
    // Two quick saves: only the first enrols.
    if (!store_.enrolment(uid, id).is_null())
      return Refusal{409, kAlreadyEnrolled, "the learner has enrolled in this train already"};
    const int status = enrolment.value("need_audit", false) ? DevElearningStore::kWaitingForReview
                       : enrolment.value("price", 0.0) > 0  ? DevElearningStore::kToPay
                                                            : DevElearningStore::kEnrolled;
    auto& state = store_.state();
    state["enrolments"][std::to_string(id)][std::to_string(uid)] = {
        {"status", status}, {"at", now}, {"details", details}};
    auto& kept = state["enrol_details"][std::to_string(uid)];
    if (!kept.is_object()) kept = json::object();
    kept.update(details);
    store_.save();
    return json{{"enroll_status", status}};
  }

 private:
  DevElearningStore& store_;
  DevSessions& sessions_;
};

}  // namespace

void DevElearningTrainingService::addRoutes(httplib::Server& server, DevElearningStore& store,
                                            DevSessions& sessions) {
  auto service = std::make_shared<Service>(store, sessions);
  // The areas belong to no project: a signed request is enough.
  const auto unprojected = [&server, service, &sessions](const std::string& pattern, auto call) {
    de::on(server, pattern, [service, call, &sessions](const In& in, Out& out) {
      if (DevHttp::signedUser(sessions, in, out) == 0) return;
      de::reply(sessions, out, call(*service));
    });
  };
  unprojected("/v5/area/getareainfoarray", [](Service& s) { return s.areas(); });
  unprojected("/v5/area/GetAreaInfoVersion", [](Service& s) { return s.areaVersion(); });
  de::on(server, "/v6/enroll/autoenroll", [service, &sessions](const In& in, Out& out) {
    const auto uid = DevHttp::signedUser(sessions, in, out);
    if (uid != 0) de::reply(sessions, out, service->autoEnrol(uid, in));
  });
  const auto route = de::routesOf(server, service);
  route("/v5/([^/]+)/target/getdepartmenttypetree",
        [](Service& s, auto, const In&) { return s.departments(); });
  route("/v5/([^/]+)/target/gettraintypelist", [](Service& s, auto, const In&) { return s.types(); });
  route("/v5/([^/]+)/target/getpagetargetlistforuser",
        [](Service& s, auto uid, const In& in) { return s.trains(uid, in); });
  route("/v5/([^/]+)/([^/]+)/target/getRegField",
        [](Service& s, auto, const In& in) { return s.fields(in.matches[2]); });
  route("/v5/([^/]+)/([^/]+)/target/getuserlastenrollinfo",
        [](Service& s, auto uid, const In& in) { return s.last(uid, in.matches[2]); });
  route("/v5/([^/]+)/([^/]+)/target/saveuserenrollinfo",
        [](Service& s, auto uid, const In& in) { return s.save(uid, in, in.matches[2]); });
}
