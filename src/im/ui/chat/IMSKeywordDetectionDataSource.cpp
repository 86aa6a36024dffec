/*
 * Answers two questions about chat text: whether it is a keyword that links to an app component,
 * and whether it sets off an effect from the bundled property list. The constructor collects
 * everything, taking links only for components that are present and reading the effect file once.
 * The lookups are const and work on that data alone, so a component or file that changes later
 * shows only in a new instance. sharedDataSource builds the common instance on first use, and
 * resetSharedDataSource makes the next call build a fresh one.
 */
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "container/KQPWendel.h"
#include "foundation/categories/ZXUCalendar.h"
#include "platform/app/Device.h"
#include "platform/base/Text.h"
#include "platform/files/Bundle.h"

namespace {

struct KeywordLink {
  const char* keyword;
  const char* address;
};

constexpr const char* kActivityComponent = "rar.od.irodov.activity";
constexpr const char* kAttendanceComponent = "com.jw.erp.atnd";
constexpr KeywordLink kActivityLinks[] = {{"无聊", "cmp://rar.od.irodov.activity/actList"}};
constexpr KeywordLink kAttendanceLinks[] = {{"请假", "cmp://com.jw.erp.atnd/atndForm?type=59"},
                                            {"加班", "cmp://com.jw.erp.atnd/atndForm?type=57"},
                                            {"考勤", "cmp://com.jw.erp.atnd/atndMain"},
                                            {"异常", "cmp://com.jw.erp.atnd/atndForm?type=61"}};

bool hasComponent(const char* id) {
  return KQPWendel::instance()->getComponent(id) != nullptr;
}

// "yyyy-MM-dd" as the start of that day in the device's zone; nothing for any other text.
std::optional<double> parseDay(const std::string& text) {
  // The text must be exactly 10 characters: "2024-05-01" is read as 2024, 5 and 1, while
  // "2024-5-1" has 8 and gives nothing. Reading rest must fail, which rules out trailing
  // characters.
  int year = 0, month = 0, day = 0;
  char dash1 = 0, dash2 = 0, rest = 0;
  std::istringstream in(text);
  if (text.size() != 10 || !(in >> year >> dash1 >> month >> dash2 >> day) || dash1 != '-' || dash2 != '-' ||
      (in >> rest) || month < 1 || month > 12 || day < 1 || day > 31)
    return std::nullopt;
  return ZXUCalendar(plat::Device::current(&plat::DeviceFacts::timeZone), "")
      .dateFromComponents(year, month, day)
      .secondsSince1970;
}

std::optional<plat::Value> readEffectFile() {
  const std::string path =
      plat::Bundle::main().pathForResource(IMSKeywordDetectionDataSource::kEffectFile, "plist");
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  auto root = plat::Value::fromPropertyList(text.str());
  // Any root but an array is refused here, which lets the constructor dereference asArray()
  // without a check.
  if (!root.isArray()) return std::nullopt;
  return root;
}

std::mutex& sharedMutex() {
  // As a function-local static the mutex is created on first use, so callers do not depend on the
  // initialisation order of globals.
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<IMSKeywordDetectionDataSource>& sharedSlot() {
  static std::shared_ptr<IMSKeywordDetectionDataSource> slot;
  return slot;
}

}  // namespace

std::shared_ptr<IMSKeywordDetectionDataSource> IMSKeywordDetectionDataSource::sharedDataSource() {
  std::lock_guard lock(sharedMutex());
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_shared<IMSKeywordDetectionDataSource>();
  return slot;
}

void IMSKeywordDetectionDataSource::resetSharedDataSource() {
  std::lock_guard lock(sharedMutex());
  // Only the slot lets go; callers that still hold the old instance can go on using it.
  sharedSlot().reset();
}

IMSKeywordDetectionDataSource::IMSKeywordDetectionDataSource() {
  if (hasComponent(kActivityComponent))
    for (const auto& link : kActivityLinks)
      keywordsDictionary_[link.keyword] = link.address;
  if (hasComponent(kAttendanceComponent))
    for (const auto& link : kAttendanceLinks)
      keywordsDictionary_[link.keyword] = link.address;
  // Runs after both link tables are merged, so keywords_ lists exactly the keys of the dictionary.
  for (const auto& [keyword, address] : keywordsDictionary_)
    keywords_.push_back(keyword);

  const auto file = readEffectFile();
  if (!file) return;
  effectArray_.emplace();
  for (const auto& entry : *file->asArray()) {
    Effect effect;
    effect.entry = entry;
    const std::string begin = entry["begin"].stringValue();
    const std::string end = entry["end"].stringValue();
    // The days count only as a pair: with one of them missing the entry has no time limit. A day
    // that parseDay cannot read likewise leaves its side open.
    if (!begin.empty() && !end.empty()) {
      effect.begin = parseDay(begin);
      effect.end = parseDay(end);
    }
    if (const auto* words = entry["keywords"].asArray())
      for (const auto& word : *words)
        // An empty keyword finds nothing, as an empty search does.
        if (const auto* text = word.asString(); text && !text->empty())
          effect.lowercaseKeywords.push_back(plat::text::lowercase(*text));
    effectArray_->push_back(std::move(effect));
  }
}

bool IMSKeywordDetectionDataSource::isKeyword(const std::string& text) const {
  // The whole text has to be the keyword: "请假" matches when the attendance component is present,
  // "我要请假" does not. isEffective, by contrast, searches inside the text.
  return keywordsDictionary_.count(text) != 0;
}

std::optional<std::string> IMSKeywordDetectionDataSource::getKeyWordLinkURL(const std::string& text) const {
  const auto found = keywordsDictionary_.find(text);
  if (found == keywordsDictionary_.end()) return std::nullopt;
  return found->second;
}

std::optional<plat::Value> IMSKeywordDetectionDataSource::isEffective(const std::string& text) const {
  if (!effectArray_) return std::nullopt;
  const double now = plat::Date::now().secondsSince1970;
  // The keywords were lowercased when loaded, so lowering the text once makes the search ignore
  // case.
  const std::string lowered = plat::text::lowercase(text);
  std::optional<plat::Value> result;
  for (const auto& effect : *effectArray_) {
    // With begin 2024-05-01 and end 2024-05-03 the entry works on the 1st and 2nd, in the device's
    // time zone.
    if (effect.begin && now < *effect.begin) continue;
    // In force up to the start of the end day.
    if (effect.end && now >= *effect.end) continue;
    for (const auto& keyword : effect.lowercaseKeywords)
      if (lowered.find(keyword) != std::string::npos) {
        // The break leaves only the keyword loop, so a later entry that also matches replaces this
        // one. If the first and third entries match, the third is returned.
        result = effect.entry;
        break;
      }
  }
  return result;
}
