#include "tour/KnownTexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/base/PercentDecode.h"
#include "platform/base/Text.h"
#include "platform/base/Value.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/FileText.h"

namespace {

bool isLatinLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words of two Latin letters or more ("Wi-Fi" and "don't" are one): a name or a unit is one, a
// phrase two.
int latinWords(std::string_view text) {
  int words = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 0;
    while (i + n < text.size() &&
           (isLatinLetter(text[i + n]) || (n > 0 && (text[i + n] == '-' || text[i + n] == '\'') &&
                                           i + n + 1 < text.size() && isLatinLetter(text[i + n + 1]))))
      ++n;
    if (n >= 2) ++words;
    i += n > 0 ? n : 1;
  }
  return words;
}

// A format text as a pattern: each placeholder matches what it can be filled with (digits for
// "%d", any text for "%@"). A format with no letters of its own ("%d", "%@ - %@") says nothing of
// the words that fill it: its text placeholders match no Latin letter, so it never vouches for
// English that comes from elsewhere.
// With `capture`, each text placeholder is the one group of the pattern ("%@", "%s", "%c"), so
// what fills it can be judged in its turn.
std::regex formatPattern(const std::string& format, bool lettered, bool capture = false) {
  static const std::regex placeholder(
      R"(%(\d+\$)?[-+ #0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?([@dDiuUxXoOfFeEgGaAcCsSp%]))");
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  const std::string anyText = lettered ? "[\\s\\S]*" : "[^A-Za-z]*";
  std::string pattern;
  std::size_t from = 0;
  for (std::sregex_iterator it(format.begin(), format.end(), placeholder), end; it != end; ++it) {
    pattern += std::regex_replace(format.substr(from, static_cast<std::size_t>(it->position()) - from),
                                  special, "\\$&");
    switch (it->str(4)[0]) {
      case '%':
        pattern += "%";
        break;
      case 'd':
      case 'D':
      case 'i':
      case 'u':
      case 'U':
        pattern += "[-+]?\\d[\\d,]*";
        break;
      case 'x':
      case 'X':
      case 'p':
        pattern += "(?:0x)?[0-9a-fA-F]+";
        break;
      case 'o':
      case 'O':
        pattern += "[0-7]+";
        break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        pattern += "[-+]?[\\d.,]+(?:[eE][-+]?\\d+)?";
        break;
      case 'c':
      case 'C':
        pattern += capture ? "([\\s\\S])" : lettered ? "[\\s\\S]" : "[^A-Za-z]";
        break;
      default:
        pattern += capture ? "([\\s\\S]*)" : anyText;
    }
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  pattern += std::regex_replace(format.substr(from), special, "\\$&");
  return std::regex(pattern);
}

// Letters of any script (not digits, blanks or punctuation) besides the placeholders.
bool lettersOfItsOwn(const std::string& format) {
  static const std::regex placeholder(R"(%(\d+\$)?[-+ #0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?[@a-zA-Z%])");
  for (const char16_t c : plat::text::toUTF16(std::regex_replace(format, placeholder, "")))
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F) ||
        (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF))
      return true;
  return false;
}

std::vector<std::string> pageTexts(std::string_view page);

// The strings of a JSON text; one that holds a page (a form's markup) gives its texts too.
void collectStrings(const plat::Value& value, std::vector<std::string>& into) {
  if (value.isString()) {
    const std::string& text = value.stringValue();
    into.push_back(text);
    // A text of lines is shown a line at a time as well.
    if (text.find('\n') != std::string::npos) {
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);)
        into.push_back(line);
    }
    if (text.find('<') != std::string::npos && text.find('>') != std::string::npos)
      for (auto& run : pageTexts(text))
        into.push_back(std::move(run));
    // A page sent form-encoded ("%3Chtml%3E..."), as an activity's page is, gives its texts too.
    if (text.find("%3C") != std::string::npos || text.find("%3c") != std::string::npos) {
      std::string form = text;
      std::replace(form.begin(), form.end(), '+', ' ');
      if (const auto page = plat::percentDecode(form); page && page->find('<') != std::string::npos)
        for (auto& run : pageTexts(*page))
          into.push_back(std::move(run));
    }
    return;
  }
  for (const auto& item : value.arrayItems())
    collectStrings(item, into);
  for (const auto& [key, item] : value.dictionaryItems())
    collectStrings(item, into);
}

std::string collapsed(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

std::string decoded(std::string text) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&nbsp;", " "}, {"&lt;", "<"},   {"&gt;", ">"}, {"&quot;", "\""},
      {"&#39;", "'"},  {"&copy;", "©"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::string_view(entity).size(), character);
  return text;
}

// A page's texts as a person reads them: the whole page without markup, scripts or styles, and
// each run of text between two tags, entities decoded, blanks collapsed.
std::vector<std::string> pageTexts(std::string_view page) {
  static const std::regex hidden(R"(<(script|style)\b[\s\S]*?</\1\s*>)", std::regex::icase);
  static const std::regex markup(R"(<[^>]*>)");
  // A block (a paragraph, a heading, a row) is read as one text however its words are marked up
  // inside; a field inside it ends a text ("Your class: [1A]").
  static const std::regex block(
      R"(</?(p|div|h[1-6]|li|ul|ol|br|tr|td|th|table|title|head|body|html|section|article|header|footer|input|select|textarea|button|label|form)\b[^>]*>)",
      std::regex::icase);
  const std::string visible = std::regex_replace(std::string(page), hidden, " ");
  std::vector<std::string> texts{collapsed(decoded(std::regex_replace(visible, markup, " ")))};
  // What a field of the page holds to begin with is shown in it.
  static const std::regex fieldValue(R"re(<input\b[^>]*\bvalue\s*=\s*("([^"]*)"|'([^']*)'))re",
                                     std::regex::icase);
  for (std::sregex_iterator it(visible.begin(), visible.end(), fieldValue), end; it != end; ++it)
    if (std::string value = collapsed(decoded((*it)[2].matched ? (*it)[2].str() : (*it)[3].str()));
        !value.empty())
      texts.push_back(std::move(value));
  const std::string blocks = std::regex_replace(visible, block, "\x1f");
  std::size_t from = 0;
  for (std::size_t at; from <= blocks.size(); from = at + 1) {
    at = blocks.find('\x1f', from);
    if (at == std::string::npos) at = blocks.size();
    if (std::string run = collapsed(decoded(std::regex_replace(blocks.substr(from, at - from), markup, " ")));
        !run.empty())
      texts.push_back(std::move(run));
  }
  return texts;
}

// A text as data compares: blanks around it aside, each run of blanks one space (a page's line
// breaks are where it wraps).
std::string trimmed(const std::string& text) {
  return collapsed(plat::text::trimWhitespaceAndNewlines(text));
}

// The longest run of a format's own text between its placeholders: a text it formats holds it.
std::string longestWords(const std::string& format) {
  static const std::regex placeholder(R"(%(\d+\$)?[-+ #0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?[@a-zA-Z%])");
  std::string longest;
  std::size_t from = 0;
  const auto keep = [&](std::size_t to) {
    if (to - from > longest.size()) longest = format.substr(from, to - from);
  };
  for (std::sregex_iterator it(format.begin(), format.end(), placeholder), end; it != end; ++it) {
    keep(static_cast<std::size_t>(it->position()));
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  keep(format.size());
  return trimmed(longest);
}

// A key that names a failure: one of its words (split at "_", ".", "/" and where a capital follows
// a small letter) says so ("actComment_fail", "ForumCommon.UnknowError", "UC/MAC_SIGN_INVALID"), or
// it is a server's error code ("UC/PHONE_NUMBER_EXIST", "IMSDK/NET_REQUEST_FAIL").
// A key's words, split at "_", ".", "/" and where a capital follows a small letter, in small letters.
std::vector<std::string> keyWords(const std::string& key) {
  std::vector<std::string> words{""};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (!isLatinLetter(c) && !(c >= '0' && c <= '9')) {
      words.emplace_back();
      continue;
    }
    if (c >= 'A' && c <= 'Z' && i > 0 && key[i - 1] >= 'a' && key[i - 1] <= 'z') words.emplace_back();
    words.back() += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return words;
}

bool isFailureKey(const std::string& key) {
  static const std::regex code(R"([A-Z][A-Z0-9]+/[A-Z][A-Z0-9_]+)");
  if (std::regex_match(key, code)) return true;
  for (const auto& word : keyWords(key))
    if (word.starts_with("fail") || word == "error" || word == "err" || word == "errors" ||
        word == "invalid" || word == "exception" || word == "timeout" || word == "abnormal")
      return true;
  return false;
}

// Whether a key names a learner's result ("ls_train_failed", "ls_exam_not_pass_failed"): what
// the seed says of him, whatever its words.
bool isLearnersResult(const std::string& key) {
  const auto words = keyWords(key);
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return word == "exam" || word == "train" || word == "pass";
  });
}

// The words of an entry that say something failed, is missing or expired, or must be done again
// (not an action offered again, "重新发送", "Take the exam again").
bool wordsSayFailure(const std::string& text) {
  if (text.empty()) return false;
  for (const char* word :
       {"失败",     "错误",   "出错",   "有误",     "找不到",   "未找到",   "不存在",  "过期",
        "失效",     "无效",   "不正确", "不合法",   "非法",     "拒绝",     "无法",    "不可用",
        "超时",     "异常",   "请重新", "重新加载", "重试",     "稍后再试", "未能",    "不给力",
        "没有网络", "未连接", "不完整", "不足",     "网络不佳", "网络不好", "网络较差"})
    if (text.find(word) != std::string::npos) return true;
  static const std::regex english(
      R"(\b(fail(s|ed|ure)?|errors?|not found|no( \w+){1,2} found|cannot|can't|could not|couldn't|unable|expired|invalid|incorrect|denied|refused|rejected|unavailable|timed out|try again|reload|not connected|no network|not enough|incomplete)\b|\bplease\b.*\bagain\b)");
  return std::regex_search(plat::text::lowercase(text), english);
}

// The words of an entry that say work is under way ("正在获取…", "发送中…", "照片正在上传", "视频准备中",
// "等待下载", "Sending…", "please wait"), not a state ("审核中", "学习中", "You are not studying
// anything yet") nor a hint that ends in a pause ("说点什么吧…" / "Say something…").
bool wordsSayWork(const std::string& text) {
  if (text.empty()) return false;
  static const std::regex chinese(
      R"((^|，|,|。|：|:|；|\s)正在|正在(上传|下载|加载|准备|处理|发送|同步|保存|提交|连接|缓冲|获取|清除)|中(…|\.\.\.)$|(下载|上传|加载|准备|处理|发送|同步|保存|提交|连接|缓冲|转码|解压)中|等待(下载|上传|中)|请稍候|请稍等)");
  static const std::regex english(
      R"(\b(?!(some|any|no|every)thing\b)\w+ing\b[^.]*?(…|\.\.\.)$|\bplease wait\b|\bbeing \w+ed\b)");
  return std::regex_search(text, chinese) || std::regex_search(plat::text::lowercase(text), english);
}

// A server's time in a refusal ("2026-01-02T08:00:00Z") says nothing a screen could show.
bool isTime(const std::string& text) {
  static const std::regex time(R"(\d{4}-\d{2}-\d{2}T[\d:.]+([-+]\d{2}:?\d{2}|Z)?)");
  return std::regex_match(text, time);
}

}  // namespace

KnownTexts::KnownTexts(const std::string& resources, const std::string& seed, const std::string& sources) {
  if (!sources.empty()) sources_ = SourceIndex(sources);
  std::vector<std::string> seedTexts;
  collectStrings(plat::Value::fromJSON(support::fileText(seed)), seedTexts);
  for (const auto& text : seedTexts)
    data_.insert(trimmed(text));
  // The app's configuration files name it and its parts ("E-Learning") and its tabs (the Chinese
  // configuration under "wendel/zh-CN", whose "tab.json" names 消息 and 通讯录), and its release
  // notes ("ci/version_hist.json") say what each version brought: their strings are data.
  static const std::regex plistString(R"(<string>([^<]*)</string>)");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
    const bool configuration =
        std::filesystem::relative(entry.path(), resources).generic_string().starts_with("wendel/zh-CN/");
    if (entry.path().extension() == ".json" &&
        (entry.path().parent_path().filename() == "ci" || configuration)) {
      std::vector<std::string> texts;
      collectStrings(plat::Value::fromJSON(support::fileText(entry.path())), texts);
      for (const auto& text : texts)
        // The configuration's own texts are Chinese: the rest are its keys and addresses.
        if (std::string whole = trimmed(text);
            !whole.empty() && (!configuration || std::any_of(whole.begin(), whole.end(), [](char c) {
              return static_cast<unsigned char>(c) >= 0x80;
            }))) {
          configured_.insert(whole);
          data_.insert(std::move(whole));
        }
      continue;
    }
    if (entry.path().extension() != ".plist") continue;
    const std::string plist = support::fileText(entry.path());
    for (std::sregex_iterator it(plist.begin(), plist.end(), plistString), end; it != end; ++it)
      if (std::string text = trimmed(decoded((*it)[1].str())); !text.empty()) {
        configured_.insert(text);
        data_.insert(std::move(text));
      }
  }
  // The app runs in Chinese: only the Chinese tables are what it shows. A text of another
  // table (en.lproj) on screen is a Chinese entry missing, shown in the table's fallback. Each
  // entry is classed by its key and by its words in both tables: the English entry of the same
  // key says plainly what the Chinese one says.
  std::unordered_set<std::string> failing, working, other;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
    if (entry.path().extension() != ".strings" || entry.path().parent_path().filename() != "zh-Hans.lproj")
      continue;
    const auto chinese = plat::LocalizedStrings::parse(support::fileText(entry.path()));
    // Which code may read the table: that of the folders that name its bundle, and of those that
    // include their headers. The platform's tables, and one no code names, hold for every screen.
    const std::size_t index = tableReaders_.size();
    tableReaders_.push_back(sources_.readersOf(entry.path().parent_path().parent_path().stem().string()));
    const Tables table = index < 64 ? Tables{1} << index : kAnyTable;
    if (sources_.empty() || tableReaders_.back().empty() ||
        std::any_of(tableReaders_.back().begin(), tableReaders_.back().end(),
                    [](const std::string& folder) { return folder.starts_with("platform"); }))
      openTables_ |= table;
    const auto englishPath = entry.path().parent_path().parent_path() / "en.lproj" / entry.path().filename();
    const auto english = std::filesystem::exists(englishPath)
                             ? plat::LocalizedStrings::parse(support::fileText(englishPath))
                             : std::map<std::string, std::string>{};
    for (const auto& [key, value] : english) {
      const auto zh = chinese.find(key);
      if (zh == chinese.end() || zh->second == value || !lettersOfItsOwn(value)) continue;
      if (value.find('%') == std::string::npos)
        english_.emplace(trimmed(value), zh->second);
      else
        englishFormats_.emplace_back(formatPattern(value, true, true), zh->second);
    }
    for (const auto& [key, value] : chinese) {
      shipped_.insert(value);
      textTables_[value] |= table;
      textTables_[trimmed(value)] |= table;
      // Two letters at least: a lone character run onto a name says nothing of who wrote it.
      if (value.find('%') == std::string::npos && plat::text::utf16Length(trimmed(value)) >= 2)
        shippedPieces_[trimmed(value)] |= table;
      const auto en = english.find(key);
      const std::string& inEnglish = en != english.end() ? en->second : std::string();
      // A learner's result ("ls_train_failed_restudy" = "培训未通过，请重新学习") is what the seed
      // says of him, not the app failing.
      const bool fails = !isLearnersResult(key) &&
                         (isFailureKey(key) || wordsSayFailure(value) || wordsSayFailure(inEnglish));
      if (fails) failing.insert(value);
      if (wordsSayWork(value) || wordsSayWork(inEnglish)) working.insert(value);
      if (!fails) other.insert(value);
      if (value.find('%') == std::string::npos) continue;
      const bool lettered = lettersOfItsOwn(value);
      formats_.push_back({formatPattern(value, lettered), lettered});
      // A format with no words of its own ("%@", "%@ - %@") holds nothing a text is joined of.
      if (lettered) heldFormats_.push_back({formatPattern(value, true, true), longestWords(value), table});
    }
  }
  // The pages the app ships and shows (a help page) hold their words as the strings files do,
  // classed by them.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(resources)) {
    if (entry.path().extension() != ".html") continue;
    for (const auto& text : pageTexts(support::fileText(entry.path()))) {
      const std::string whole = trimmed(text);
      if (whole.empty()) continue;
      shipped_.insert(whole);
      textTables_[whole] = kAnyTable;
      (wordsSayFailure(whole) ? failing : other).insert(whole);
      if (wordsSayWork(whole)) working.insert(whole);
    }
  }
  // What a failure's entry holds is a failure's text, unless the same words also stand under an
  // entry of no failure: "删除" under "PostInfoSubCell.deleteFailed" is the action on a post that
  // failed.
  for (const auto& value : failing) {
    if (other.contains(value)) continue;
    if (value.find('%') == std::string::npos)
      failureTexts_.insert(value);
    else
      failureFormats_.push_back(formatPattern(value, true));
  }
  for (const auto& value : working) {
    if (value.find('%') == std::string::npos)
      workTexts_.insert(trimmed(value));
    else
      workFormats_.push_back(formatPattern(value, true));
  }
  base_ = data_;
}

bool KnownTexts::isShipped(const std::string& text) const {
  if (shipped_.contains(text)) return true;
  for (const auto& format : formats_)
    if (std::regex_match(text, format.pattern)) return true;
  return false;
}

bool KnownTexts::isData(const std::string& text) const {
  const std::string whole = trimmed(text);
  if (whole.empty()) return false;
  std::lock_guard lock(mutex_);
  if (data_.contains(whole)) return true;
  // Cut short by the app to fit: what it kept starts a whole text.
  for (const std::string_view cut : {"…", "..."}) {
    if (!whole.ends_with(cut) || whole.size() <= cut.size() + 3) continue;
    const std::string kept = trimmed(whole.substr(0, whole.size() - cut.size()));
    for (const auto& known : data_)
      if (known.size() > kept.size() && known.starts_with(kept)) return true;
  }
  return false;
}

void KnownTexts::hear(int status, std::string_view answer) {
  // A picture or any other binary answer has no text to show.
  if (answer.find('\0') != std::string_view::npos) return;
  std::vector<std::string> heard;
  plat::Error error;
  const plat::Value json = plat::Value::fromJSON(answer, &error);
  if (!error && !json.isNull())
    collectStrings(json, heard);
  else if (answer.find('<') != std::string_view::npos)
    heard = pageTexts(answer);
  else
    heard.emplace_back(answer);
  std::lock_guard lock(mutex_);
  for (const auto& text : heard) {
    std::string whole = trimmed(text);
    if (whole.empty()) continue;
    if (status < 400) {
      if (!stopsBegun_) base_.insert(whole);
      heardInStop_.insert(whole);
      data_.insert(std::move(whole));
    } else if (plat::text::utf16Length(whole) >= 4 && !isTime(whole) &&
               std::any_of(whole.begin(), whole.end(), [](char c) { return !(c >= '0' && c <= '9'); }) &&
               std::find(refusals_.begin(), refusals_.end(), whole) == refusals_.end()) {
      refusals_.push_back(std::move(whole));
    }
  }
}

void KnownTexts::hearGiven(const plat::Value& given) {
  std::vector<std::string> texts;
  collectStrings(given, texts);
  std::lock_guard lock(mutex_);
  for (const auto& text : texts)
    if (std::string whole = trimmed(text); !whole.empty()) {
      if (!stopsBegun_) base_.insert(whole);
      heardInStop_.insert(whole);
      data_.insert(std::move(whole));
    }
}

bool KnownTexts::showsRefusal(const std::string& text) const {
  if (isData(text) || isShippedAsIs(text)) return false;
  std::lock_guard lock(mutex_);
  for (const auto& refusal : refusals_)
    if (text.find(refusal) != std::string::npos && !data_.contains(refusal) && !shipped_.contains(refusal))
      return true;
  return false;
}

// A key of the code inside a text: an identifier joined by underscores
// ("GroupChatManageViewController_alert_Btn_Quit", not a file's name "IMG_0001.png"), a name of
// two words or more run together ("ChangePassword", "PersonChatManageViewController"), a server's
// error code ("UC/PHONE_NUMBER_EXIST"), or what code prints for a value it lacks ("null", "NaN",
// "undefined", "TODO").
bool KnownTexts::holdsDeveloperKey(const std::string& text) const {
  static const std::regex keys(
      R"([A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+(\.[A-Za-z0-9]+)?|[A-Z]?[a-z0-9]+([A-Z][a-z0-9]+)+|[A-Z][A-Z0-9]+/[A-Z][A-Z0-9_]{2,}|\b(null|NULL|nil|NaN|undefined|TODO|FIXME|XXX)\b)");
  for (std::sregex_iterator it(text.begin(), text.end(), keys), end; it != end; ++it) {
    const std::string key = it->str();
    if ((*it)[2].matched) continue;  // a file's name with its extension
    // A word of capitals and one small run ("iPhone", "McGill") is a name, not two words.
    if ((*it)[3].matched &&
        std::count_if(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) < 2)
      continue;
    if (isData(key) || isShippedAsIs(key)) continue;
    // A key stands apart from the words beside it: inside a longer Latin word it is that word's.
    const auto at = static_cast<std::size_t>(it->position());
    const std::size_t after = at + key.size();
    if ((at > 0 && isLatinLetter(text[at - 1])) || (after < text.size() && isLatinLetter(text[after])))
      continue;
    if (inData(key)) continue;
    return true;
  }
  return false;
}

// A text that is one English word as a whole ("More", "Settings"): three letters or more with
// small ones, not a name in capitals ("PDF", "QQ") nor one run into Chinese ("Tovo科技").
namespace {

// The spans of a text between its joints, from and to, the first before the first joint.
std::vector<std::pair<std::size_t, std::size_t>> partsBetween(const std::string& text,
                                                              const std::regex& joints) {
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t from = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), joints), end; it != end; ++it) {
    parts.emplace_back(from, static_cast<std::size_t>(it->position()));
    from = static_cast<std::size_t>(it->position() + it->length());
  }
  parts.emplace_back(from, text.size());
  return parts;
}

}  // namespace

static bool loneEnglishWord(std::string_view text) {
  const std::string whole = plat::text::trimWhitespaceAndNewlines(std::string(text));
  static const std::regex word(R"([A-Za-z][a-z]*(-[A-Za-z][a-z]*)?)");
  return whole.size() >= 3 && std::regex_match(whole, word) &&
         std::any_of(whole.begin(), whole.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool KnownTexts::inData(const std::string& part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(data_.begin(), data_.end(),
                     [&](const std::string& known) { return known.find(part) != std::string::npos; });
}

namespace {

// What a word is made of, by the character at the byte `at` (or the one that ends there, `before`):
// Latin letters and digits, Chinese characters, or neither (a space, a mark: a word's end).
enum class WordKind { None, Latin, Chinese };

WordKind kindAt(std::string_view text, std::size_t at, bool before) {
  if (before) {
    if (at == 0) return WordKind::None;
    do
      --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  } else if (at >= text.size()) {
    return WordKind::None;
  }
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80)
    return isLatinLetter(static_cast<char>(c)) || (c >= '0' && c <= '9') ? WordKind::Latin : WordKind::None;
  // Three bytes: U+3400 to U+9FFF and U+F900 to U+FAFF, the ideographs.
  if ((c & 0xF0) != 0xE0 || at + 2 >= text.size()) return WordKind::None;
  const unsigned point = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6) |
                         (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
  return (point >= 0x3400 && point <= 0x9FFF) || (point >= 0xF900 && point <= 0xFAFF) ? WordKind::Chinese
                                                                                      : WordKind::None;
}

}  // namespace

bool KnownTexts::isInData(const std::string& part) const {
  if (part.empty()) return false;
  const WordKind first = kindAt(part, 0, false), last = kindAt(part, part.size(), true);
  std::lock_guard lock(mutex_);
  return std::any_of(data_.begin(), data_.end(), [&](const std::string& known) {
    for (std::size_t at = known.find(part); at != std::string::npos; at = known.find(part, at + 1)) {
      // Whole words of it: the piece neither starts nor ends inside a word of the text.
      const WordKind before = kindAt(known, at, true), after = kindAt(known, at + part.size(), false);
      if ((first == WordKind::None || before != first) && (last == WordKind::None || after != last))
        return true;
    }
    return false;
  });
}

bool KnownTexts::isKnownPart(const std::string& part) const {
  return (latinWords(part) < 2 && !loneEnglishWord(part)) || isShipped(part) || isData(part);
}

bool KnownTexts::isDeveloperMessage(const std::string& text) const {
  if (isShippedAsIs(text) || isData(text)) return false;
  if (holdsDeveloperKey(text)) return true;
  if (isKnownPart(text)) return false;
  // Parts the app joins (a sender and the message, a name and a time, a date before a title, a
  // topic in its marks) are data or shipped each; a part may hold a joint of its own ("Your
  // class:"), so the text is known when it is a row of known spans from joint to joint.
  static const std::regex joints(
      R"(:|：|、|\n| - | · | \| |\[|\]|【|】|\(|\)|（|）|“|”|"|#|^\d{4}-\d{2}-\d{2} )");
  const auto parts = partsBetween(text, joints);
  // known[i]: the text up to the end of part i - 1 is a row of known spans.
  std::vector<bool> known(parts.size() + 1, false);
  known[0] = true;
  for (std::size_t i = 1; i <= parts.size(); ++i)
    for (std::size_t j = 0; j < i && !known[i]; ++j)
      known[i] = known[j] && isKnownPart(plat::text::trimWhitespaceAndNewlines(
                                 text.substr(parts[j].first, parts[i - 1].second - parts[j].first)));
  return !known[parts.size()];
}

bool KnownTexts::reportsFailure(const std::string& text) const {
  // The words of a failure: a request gone wrong, a text that offers to load again, a value
  // refused, a network missing or poor; Chinese and English, in any case.
  static const char* const words[] = {
      "失败",         "错误",        "有误",       "不存在",         "出错",         "异常",      "超时",
      "稍后再试",     "稍后重试",    "无法",       "未找到",         "找不到",       "不足",      "不给力",
      "不可用",       "未连接",      "请检查网络", "没有网络",       "无权",         "没有权限",  "拒绝",
      "失效",         "重新加载",    "重试",       "未能",           "不正确",       "不合法",    "非法",
      "需要连接网络", "网络不佳",    "网络不好",   "网络较差",       "没有连接",     "not found", "no such",
      "failed",       "failure",     "error",      "invalid",        "unable",       "cannot",    "can't",
      "could not",    "couldn't",    "denied",     "refused",        "unauthorized", "forbidden", "timed out",
      "timeout",      "unavailable", "missing",    "does not serve", "try again",    "reload"};
  if (isData(text)) return false;
  const std::string whole = trimmed(text);
  if (failureTexts_.contains(whole)) return true;
  for (const auto& format : failureFormats_)
    if (std::regex_match(whole, format)) return true;
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const char* word : words)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

bool KnownTexts::saysWorkUnderWay(const std::string& text) const {
  if (isData(text)) return false;
  const std::string whole = trimmed(text);
  if (workTexts_.contains(whole)) return true;
  for (const auto& format : workFormats_)
    if (std::regex_match(whole, format)) return true;
  // Not shipped as such: the words of one.
  return wordsSayWork(whole);
}

std::string KnownTexts::unfilledPart(const std::string& text) {
  // A directive as the code writes one; a per cent sign before a blank or a word ("50% 已完成",
  // "100%的") is the sign itself.
  static const std::regex directive(
      R"(%(\d+\$)?[-+#0']*\d*(\.\d+)?(hh|h|ll|l|z|q|j|t|L)?[@dDiuUxXoOfFeEgGaAcCsSp]|\{\d+\})");
  static const std::regex number(R"((^|[^A-Za-z0-9])(-?(nan|inf|NAN|INF|infinity))($|[^A-Za-z0-9]))");
  std::smatch found;
  if (std::regex_search(text, found, directive)) return found.str();
  if (std::regex_search(text, found, number)) return found.str(2);
  return "";
}

std::string KnownTexts::chineseForEnglish(const std::string& text) const {
  const std::string whole = trimmed(text);
  if (whole.empty() || shipped_.contains(text) || shipped_.contains(whole) || isData(text)) return "";
  if (const auto it = english_.find(whole); it != english_.end()) return it->second;
  // A format's text placeholder takes what the app fills in, itself held: "%@ hours" is the
  // English table's in "7.50 hours", not in a seeded title that ends in "hours".
  for (const auto& [pattern, chinese] : englishFormats_) {
    std::smatch filled;
    if (!std::regex_match(whole, filled, pattern)) continue;
    bool fills = true;
    for (std::size_t i = 1; i < filled.size() && fills; ++i)
      fills = filled[i].length() == 0 || isHeld(filled[i].str());
    if (fills) return chinese;
  }
  return "";
}

namespace {

// Texts on show that are no text of the app, each with why: what nothing of the app says, so no
// strings table of it is to hold them.
const std::unordered_set<std::string>& namedTexts() {
  static const std::unordered_set<std::string> named = {
      // The enrolment form's gender choices: the very values the form sends, which the server
      // keeps as they stand whatever the device's language.
      "男",
      "女",
  };
  return named;
}

}  // namespace

bool KnownTexts::isPlainValue(const std::string& text) {
  // A number with its unit of size or share; a fraction, a count capped ("99+"), a version
  // ("v1.0.0"); a date, a month, a time, a duration ("15″", "0'6"); a number in Chinese numerals
  // ("第一章"'s "一"); a list's index letter, the first of the names under it. (UTF-8: a
  // character of more than a byte is matched as a whole, never inside brackets.)
  static const std::regex value(
      R"([-+]?\d[\d,]*(\.\d+)?\s?(%|‰|B|K|KB|M|MB|G|GB|T|TB)?|\d+/\d+|\d+\+|[vV]?\d+(\.\d+){1,3}|\d{4}[-/.]\d{1,2}([-/.]\d{1,2})?|\d{1,2}[-/.]\d{1,2}|(\d{4}(-|年))?\d{1,2}月(\d{1,2}日)?|\d{1,2}:\d{2}(:\d{2})?(\.\d+)?|\d+('|′)\d+("|″)?|\d+("|″)|(零|〇|一|二|三|四|五|六|七|八|九|十|百|千|万|两)+|[A-Z#])");
  return std::regex_match(trimmed(text), value);
}

namespace {

// Marks alone ("-", "›", "%"): what joins or ends pieces, no words of anyone's.
bool onlyMarks(const std::string& text) {
  for (const char16_t c : plat::text::toUTF16(text))
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x2E80 ||
        (c >= 0xC0 && c <= 0x24F))
      return false;
  return true;
}

// Without the invisible marks a view puts between letters to keep them together (a word joiner,
// a zero-width space).
std::string withoutInvisibleMarks(std::string text) {
  for (const std::string_view mark : {"\u2060", "\u200B", "\u200C", "\u200D", "\uFEFF"})
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
      text.erase(at, mark.size());
  return text;
}

}  // namespace

bool KnownTexts::isHeldPiece(const std::string& piece, Tables tables) const {
  const std::string whole = trimmed(piece);
  if (whole.empty() || onlyMarks(whole) || isPlainValue(whole) || namedTexts().contains(whole) ||
      isDataOnScreen(whole))
    return true;
  if ((tablesOf(whole) | tablesOf(piece)) & tables) return true;
  // A count run straight onto a unit of a table ("2" + "人"), or a unit before its count.
  static const std::regex counted(R"(([-+]?\d[\d,.]*)(\D[\s\S]*)|([\s\S]*\D)([-+]?\d[\d,.]*))");
  if (std::smatch parts; std::regex_match(whole, parts, counted)) {
    const std::string unit = trimmed(parts[2].matched ? parts[2].str() : parts[3].str());
    if (!unit.empty() && (tablesOf(unit) & tables)) return true;
  }
  // A shipped text run straight onto a held one ("Alice" + "觉得很赞", "+" "条学时记录").
  for (const auto& [text, in] : shippedPieces_)
    if ((in & tables) && whole.size() > text.size() &&
        ((whole.ends_with(text) && heldAs(whole.substr(0, whole.size() - text.size()), tables, false)) ||
         (whole.starts_with(text) && heldAs(whole.substr(text.size()), tables, false))))
      return true;
  // The tables never change: which formats a text fills, and with what, is looked up once a text;
  // whether what fills them is held is asked afresh, as the data grows.
  std::vector<std::pair<Tables, std::vector<std::string>>> fillings;
  bool looked = false;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = formatsFilled_.find(whole); it != formatsFilled_.end()) {
      fillings = it->second;
      looked = true;
    }
  }
  if (!looked) {
    for (const auto& format : heldFormats_) {
      std::smatch filled;
      if (whole.find(format.words) == std::string::npos || !std::regex_match(whole, filled, format.pattern))
        continue;
      std::vector<std::string> values;
      for (std::size_t group = 1; group < filled.size(); ++group)
        if (filled[group].length() > 0) values.push_back(filled[group].str());
      fillings.emplace_back(format.tables, std::move(values));
    }
    std::lock_guard lock(mutex_);
    formatsFilled_.emplace(whole, fillings);
  }
  return std::any_of(fillings.begin(), fillings.end(), [&](const auto& filling) {
    const auto& [in, values] = filling;
    return (in & tables) && std::all_of(values.begin(), values.end(), [&](const std::string& value) {
             return value.size() < whole.size() && heldAs(value, tables, false);
           });
  });
}

KnownTexts::Tables KnownTexts::tablesOf(const std::string& text) const {
  const auto found = textTables_.find(text);
  return found == textTables_.end() ? 0 : found->second;
}

bool KnownTexts::isDataOnScreen(const std::string& whole) const {
  // A text the code writes as it stands is the code's, Chinese as English, whatever the seed, the
  // start or an answer of a stop before happens to hold the same words (a seeded account named as
  // a page's title, an earlier answer's "来自 iPhone"): only an answer of this stop that brought it
  // as it stands shows the screen was given it. What the person typed is theirs, and the app's
  // own configuration shipped beside its tables holds its texts as they do.
  return isData(whole) && !isCodeLiteral(whole);
}

bool KnownTexts::isCodeLiteral(const std::string& text) const {
  const std::string whole = trimmed(text);
  {
    std::lock_guard lock(mutex_);
    // Typed by the person, shipped in the configuration, or brought by an answer of this very stop
    // (or of one before to the screen on show): the screen shows what it was given.
    if (typed_.contains(whole) || configured_.contains(whole) || heardInStop_.contains(whole)) return false;
  }
  if (sources_.isLiteral(whole)) return true;
  // Built of the code's literals, run one onto another or onto a count the code prints
  // (std::string("问题") + "反馈", "Study · " + std::to_string(2)): the code's all the same.
  if (whole.size() > 90) return false;
  const auto lettered = [](const std::string& piece) { return !onlyMarks(piece); };
  const auto numeral = [](const std::string& piece) {
    return !piece.empty() &&
           std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // built[i]: the text up to byte i is such a run (0 none, 1 of counts and marks only, 2 with a
  // lettered literal); pieces[i]: of how many pieces.
  std::vector<int> built(whole.size() + 1, 0);
  built[0] = 1;
  std::vector<int> pieces(whole.size() + 1, 0);
  // Pieces join where no word goes on across the joint: never between two Latin letters or
  // digits ("Car" + "ol" is no building of "Carol", "60" + "B" none of "60B").
  const auto alnum = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  const auto joint = [&](std::size_t at) {
    if (at == 0 || at == whole.size()) return true;
    if ((static_cast<unsigned char>(whole[at]) & 0xC0) == 0x80) return false;
    return !(alnum(whole[at - 1]) && alnum(whole[at]));
  };
  for (std::size_t i = 1; i <= whole.size(); ++i) {
    if (!joint(i)) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (!built[j] || !joint(j)) continue;
      const std::string raw = whole.substr(j, i - j);
      const std::string piece = trimmed(raw);
      int kind = 0;
      // A literal of a word or more (a lone character is no piece of a building), a count, or
      // the marks between pieces.
      if (lettered(piece) && plat::text::utf16Length(piece) >= 2 && sources_.isLiteral(piece))
        kind = 2;
      else if (numeral(piece) || onlyMarks(raw))
        kind = 1;
      if (!kind) continue;
      const int reached = std::max(built[j], kind);
      if (reached > built[i] || (reached == built[i] && pieces[j] + 1 > pieces[i])) {
        built[i] = reached;
        pieces[i] = pieces[j] + 1;
      }
    }
  }
  return built[whole.size()] == 2 && pieces[whole.size()] >= 2;
}

void KnownTexts::showScreen(const std::string& screen) {
  std::lock_guard lock(mutex_);
  auto& brought = broughtTo_[screen];
  brought.insert(heardInStop_.begin(), heardInStop_.end());
  data_.insert(brought.begin(), brought.end());
  heardInStop_.insert(brought.begin(), brought.end());
}

void KnownTexts::hearTyped(std::string_view typed) {
  hear(typed);
  std::lock_guard lock(mutex_);
  if (std::string whole = trimmed(std::string(typed)); !whole.empty()) {
    typed_.insert(whole);
    base_.insert(std::move(whole));
  }
}

void KnownTexts::beginStop() {
  std::lock_guard lock(mutex_);
  stopsBegun_ = true;
  heardInStop_.clear();
  data_ = base_;
}

KnownTexts::Tables KnownTexts::tablesFor(const std::vector<std::string>& classNames) const {
  if (sources_.empty()) return kAnyTable;
  std::set<std::string> folders;
  for (const auto& name : classNames)
    for (const auto& folder : sources_.foldersOf(name))
      if (!folder.starts_with("platform")) folders.insert(folder);
  if (folders.empty()) return kAnyTable;
  Tables tables = openTables_;
  for (std::size_t t = 0; t < tableReaders_.size() && t < 64; ++t)
    if (std::any_of(folders.begin(), folders.end(),
                    [&](const std::string& folder) { return tableReaders_[t].contains(folder); }))
      tables |= Tables{1} << t;
  return tables;
}

bool KnownTexts::isHeld(const std::string& shown, Tables tables) const {
  return heldAs(shown, tables, true);
}

bool KnownTexts::heldAs(const std::string& shown, Tables tables, bool drawn) const {
  const std::string text = withoutInvisibleMarks(shown);
  if (isHeldPiece(text, tables)) return true;
  // Lines of a text are read one under the other, each a text of its own (a name over its path).
  if (drawn && text.find('\n') != std::string::npos) {
    bool each = true;
    for (std::size_t from = 0; from <= text.size() && each;) {
      const std::size_t to = std::min(text.find('\n', from), text.size());
      const std::string line = trimmed(text.substr(from, to - from));
      each = line.empty() || heldAs(line, tables, true);
      from = to + 1;
    }
    if (each) return true;
  }
  // Pieces the app joins (a time and where it came from, a label and its value, a count in
  // marks), each held as it stands or as a run of pieces with its joints.
  static const std::regex joints(
      R"(\s+|:|：|、|,|，|。|;|；|!|！|\?|？|/|\||·|•|—|–| - |\(|\)|（|）|\[|\]|【|】|《|》|“|”|"|#|@|…)");
  const auto parts = partsBetween(text, joints);
  if (parts.size() < 2) return false;
  // Data holds a text as a whole value of it (a name, a title), never as pieces the code joins
  // ("校园 · 入口"); a lone capital is an index's letter only as a whole text, never a piece of one
  // ("N/A", "A · B · C"), save where the data's value is that letter.
  // What the code builds of its literals ("Study · " + a count) is held by tables and values only,
  // never by data that happens to hold a piece of it.
  // Of the text drawn as a whole, not of a value a table's format is filled with (a list of names
  // a notice names), and not of a sentence ("A primary school", "How do I").
  static const std::regex lowercaseWord("[a-z]{2}");
  const bool sentence = std::regex_search(text, lowercaseWord);
  const bool built = isCodeLiteral(text);
  bool allData = true;
  std::size_t dataParts = 0;
  for (const auto& [from, to] : parts) {
    const std::string part = trimmed(text.substr(from, to - from));
    if (part.empty()) continue;
    const bool data = isDataOnScreen(part);
    if (drawn && !sentence && part.size() == 1 && part[0] >= 'A' && part[0] <= 'Z' && !data) return false;
    const bool dataOnly = data && !((tablesOf(part) | tablesOf(text.substr(from, to - from))) & tables) &&
                          !isPlainValue(part) && !onlyMarks(part);
    if (built && dataOnly) return false;
    allData = allData && dataOnly;
    dataParts += dataOnly ? 1 : 0;
  }
  if (drawn && allData && dataParts >= 2) return false;
  // A held run reaches over a few joints at most (a format's own blanks and marks).
  constexpr std::size_t kLongestRun = 40;
  std::vector<bool> known(parts.size() + 1, false);
  known[0] = true;
  for (std::size_t i = 1; i <= parts.size(); ++i)
    for (std::size_t j = i > kLongestRun ? i - kLongestRun : 0; j < i && !known[i]; ++j)
      // A run with the joint after it or without ("评论了%@的微博：" ends in its joint).
      known[i] = known[j] &&
                 (isHeldPiece(text.substr(parts[j].first, parts[i - 1].second - parts[j].first), tables) ||
                  (i < parts.size() &&
                   isHeldPiece(text.substr(parts[j].first, parts[i].first - parts[j].first), tables)));
  return known[parts.size()];
}
