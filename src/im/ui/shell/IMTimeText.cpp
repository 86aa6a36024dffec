#include "im/ui/shell/IMTimeText.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUCalendar.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"

namespace {

std::string printf2(const char* format, auto... values) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

bool sameDay(const ZXUCalendar::Components& a, const ZXUCalendar::Components& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

std::string weekdayName(int weekday) {
  static const char* const kKeys[] = {"NSDate+IM_sunday",    "NSDate+IM_monday",   "NSDate+IM_tuesday",
                                      "NSDate+IM_wednesday", "NSDate+IM_thursday", "NSDate+IM_friday",
                                      "NSDate+IM_saturday"};
  return IMBundleManager::localizedText(kKeys[(weekday + 6) % 7]);
}

enum class Kind { Today, Yesterday, Weekday, ThisYear, Older, FutureToday, FutureThisYear, FutureOlder };

Kind classify(plat::Date date, ZXUCalendar::Components& d) {
  const ZXUCalendar calendar;
  const plat::Date now = plat::Date::now();
  d = calendar.components(date);
  const auto n = calendar.components(now);
  const double delta = now.secondsSince1970 - date.secondsSince1970;
  if (delta >= 0) {
    if (sameDay(d, n)) return Kind::Today;
    if (sameDay(d, calendar.components(plat::Date{now.secondsSince1970 - 86400}))) return Kind::Yesterday;
    if (delta <= 604800 && d.weekday != n.weekday) return Kind::Weekday;
    return d.year == n.year ? Kind::ThisYear : Kind::Older;
  }
  if (sameDay(d, n)) return Kind::FutureToday;
  return d.year == n.year ? Kind::FutureThisYear : Kind::FutureOlder;
}

}  // namespace

std::string chatTimeStamp(plat::Date date) {
  ZXUCalendar::Components d;
  const Kind kind = classify(date, d);
  const std::string clock = printf2("%02d:%02d", d.hour, d.minute);
  switch (kind) {
    case Kind::Today:
    case Kind::FutureToday:
      return clock;
    case Kind::Yesterday:
      return IMBundleManager::localizedText("NSDate+IM_yesterday") + " " + clock;
    case Kind::Weekday:
      return weekdayName(d.weekday) + " " + clock;
    case Kind::ThisYear:
      return printf2("%02d-%02d  ", d.month, d.day) + clock;
    case Kind::Older:
      return printf2("%d-%02d-%02d  ", d.year, d.month, d.day) + clock;
    case Kind::FutureThisYear:
      return printf2("%02d-%02d ", d.month, d.day) + clock;
    case Kind::FutureOlder:
      return printf2("%d-%02d-%02d ", d.year, d.month, d.day) + clock;
  }
  return clock;
}

std::string recentTime(plat::Date date) {
  ZXUCalendar::Components d;
  switch (classify(date, d)) {
    case Kind::Today:
    case Kind::FutureToday:
      return printf2("%02d:%02d", d.hour, d.minute);
    case Kind::Yesterday:
      return IMBundleManager::localizedText("NSDate+IM_yesterday");
    case Kind::Weekday:
      return weekdayName(d.weekday);
    case Kind::ThisYear:
    case Kind::FutureThisYear:
      return printf2("%02d-%02d", d.month, d.day);
    case Kind::Older:
    case Kind::FutureOlder:
      return printf2("%d-%02d-%02d", d.year, d.month, d.day);
  }
  return {};
}

std::shared_ptr<IMTimeLine> IMTimeLine::timeLineWith(long count, long unit) {
  auto row = std::make_shared<IMTimeLine>();
  const char* key = nullptr;
  const char* prefix = nullptr;
  if (unit == kUnitWeekOfMonth)
    key = "IMTimeLine_Week", prefix = "week_";
  else if (unit == kUnitMonth)
    key = "IMTimeLine_Month", prefix = "month_";
  else if (unit == kUnitYear)
    key = "IMTimeLine_Year", prefix = "year_";
  if (!key) return row;
  row->content = imui::formatText(IMBundleManager::localizedText(key), {std::to_string(count)});
  row->key = prefix + std::to_string(count);
  return row;
}

std::string IMTimeLine::description() const {
  return "content:" + content.value_or("(null)") + " key:" + key.value_or("(null)");
}

void sortMessages(std::vector<IMSMessage::Ptr>& messages) {
  std::stable_sort(messages.begin(), messages.end(),
                   [](const IMSMessage::Ptr& a, const IMSMessage::Ptr& b) { return a->time > b->time; });
}

IMChatRows splitChatArray(const std::vector<IMSMessage::Ptr>& newestFirst) {
  IMChatRows rows;
  bool first = true;
  std::uint64_t previous = 0;
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
    if (!*it) continue;
    const std::uint64_t seconds = messageSeconds(**it);
    // Unsigned on purpose: a message older than the one before it gets its own stamp.
    if (first || seconds - previous > 60)
      rows.emplace_back(chatTimeStamp(plat::Date{static_cast<double>(seconds)}));
    rows.emplace_back(*it);
    previous = seconds;
    first = false;
  }
  return rows;
}

IMChatRows splitChatArrayWithNewTimeline(const std::vector<IMSMessage::Ptr>& newestFirst) {
  IMChatRows rows = splitChatArray(newestFirst);
  return rows.empty() ? rows : addTimeLine(rows);
}

namespace {
// Week of the month in a calendar whose weeks begin on Monday, the first week being the one that
// holds the 1st (however few of its days fall in the month).
int mondayWeekOfMonth(const ZXUCalendar::Components& c) {
  const int weekdayFromMonday = (c.weekday + 5) % 7;  // Monday 0 … Sunday 6
  const int firstOfMonth = ((weekdayFromMonday - (c.day - 1)) % 7 + 7) % 7;
  return (c.day - 1 + firstOfMonth) / 7 + 1;
}
}  // namespace

IMChatRows addTimeLine(const IMChatRows& rows) {
  const ZXUCalendar calendar;
  const auto now = calendar.components(plat::Date::now());
  const int nowWeek = mondayWeekOfMonth(now);
  std::set<std::string> inserted;
  IMChatRows reversed;
  reversed.reserve(rows.size());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto* message = std::get_if<IMSMessage::Ptr>(&*it);
    if (message && *message) {
      const auto c = calendar.components(plat::Date{static_cast<double>(messageSeconds(**message))});
      std::shared_ptr<IMTimeLine> row;
      if (c.year < now.year) {
        ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] year diff {} {} ", c.year, now.year);
        row = IMTimeLine::timeLineWith(now.year - c.year, IMTimeLine::kUnitYear);
      } else if (c.year == now.year && c.month < now.month) {
        ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] month diff {} {} ", c.month, now.month);
        row = IMTimeLine::timeLineWith(now.month - c.month, IMTimeLine::kUnitMonth);
      } else if (c.year == now.year && c.month == now.month && mondayWeekOfMonth(c) < nowWeek) {
        ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] wek diff {} {} ", mondayWeekOfMonth(c), nowWeek);
        row = IMTimeLine::timeLineWith(nowWeek - mondayWeekOfMonth(c), IMTimeLine::kUnitWeekOfMonth);
      }
      if (row && row->key && inserted.insert(*row->key).second) reversed.emplace_back(row);
    }
    reversed.push_back(*it);
  }
  return IMChatRows(reversed.rbegin(), reversed.rend());
}

IMChatRows& reduceRepeatTimeLine(IMChatRows& current, const IMChatRows& earlier) {
  std::set<std::string> keys;
  for (const auto& row : current)
    if (const auto* line = std::get_if<std::shared_ptr<IMTimeLine>>(&row); line && *line && (*line)->key)
      keys.insert(*(*line)->key);
  IMChatRows front;
  for (const auto& row : earlier) {
    if (const auto* line = std::get_if<std::shared_ptr<IMTimeLine>>(&row);
        line && *line && (*line)->key && keys.count(*(*line)->key))
      continue;
    front.push_back(row);
  }
  current.insert(current.begin(), front.begin(), front.end());
  return current;
}
