/*
 * Maps enrolment field type codes to what a form row shows and offers, and turns stored values
 * into display text. The functions keep no state; the form calls them with a row's code while
 * building its cells or opening a picker. `dateText()` relies on `splitParts()`, which the form
 * also uses on picker answers.
 */
#include "elearning/training/enroll/EnrollFormFields.h"

#include <cctype>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/model/EnrollFieldType.h"
#include "platform/base/TextFormat.h"

namespace enrollform {

// n separators give n + 1 parts, and empty parts are kept: "a--b" gives "a", "", "b", and an empty
// text gives one empty part. Callers can therefore test the part count before indexing.
std::vector<std::string> splitParts(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string placeholderOf(int code) {
  switch (code) {
    case 4:
    case 5:
    case 6:
    // 9 shares the location prompt, but `labelOf()` still gives it its own field name.
    case 9:
      return localStringByKey("ls_enroll_choose_location");
    case 10:
      return localStringByKey("ls_enroll_choose_nation");
    case 11:
      return localStringByKey("ls_enroll_choose_political_status");
    case 13:
      return localStringByKey("ls_enroll_choose_gender");
    case 14:
      return localStringByKey("ls_enroll_choose_marital_status");
    case 15:
      return localStringByKey("ls_enroll_choose_education");
    case 16:
      return localStringByKey("ls_enroll_choose_unit");
    case 12:
    case 20:
      return localStringByKey("ls_enroll_choose_date");
    default:
      return "";
  }
}

std::string labelOf(int code, const std::string& fieldName) {
  return EnrollFieldType::isLocation(code) ? kLocationLabel : fieldName;
}

plat::KeyboardType keyboardOf(int code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 8:
      return plat::KeyboardType::NumbersAndPunctuation;
    default:
      return plat::KeyboardType::Default;
  }
}

std::optional<OptionList> optionsOf(int code) {
  // The options are the values the form sends, so they stay as the server knows them.
  switch (code) {
    case 13:
      // The title is localised while the options are fixed text. The chosen option is stored and
      // submitted as it stands, so translating one would change the data sent.
      return OptionList{localStringByKey("ls_gender"), {"男", "女"}};
    case 14:
      return OptionList{localStringByKey("ls_marital_status"), {"未婚", "已婚", "离异"}};
    case 11:
      return OptionList{localStringByKey("ls_political_status"),
                        {"群众", "团员", "党员", "民主党派", "其他"}};
    case 15:
      return OptionList{
          localStringByKey("ls_education"),
          {"小学", "初中", "高中", "技工学校", "中技", "中专", "大专", "本科", "硕士", "博士", "其他"}};
    case 10:
      return OptionList{
          localStringByKey("ls_nation"),
          {"汉族",     "蒙古族",   "回族",       "藏族",     "维族",       "苗族",   "彝族",     "壮族",
           "布依族",   "朝鲜族",   "满族",       "侗族",     "瑶族",       "白族",   "土家族",   "哈尼族",
           "哈萨克族", "傣族",     "黎族",       "傈僳族",   "佤族",       "畲族",   "高山族",   "拉祜族",
           "水族",     "东乡族",   "纳西族",     "景颇族",   "柯尔克孜族", "土族",   "达斡尔族", "仫佬族",
           "羌族",     "布朗族",   "撒拉族",     "毛南族",   "仡佬族",     "锡伯族", "阿昌族",   "普米族",
           "塔吉克族", "怒族",     "乌孜别克族", "俄罗斯族", "鄂温克族",   "德昂族", "保安族",   "裕固族",
           "京族",     "塔塔尔族", "独龙族",     "鄂伦春族", "赫哲族",     "门巴族", "珞巴族",   "基诺族"}};
    // No list means `openOptionList()` opens no picker.
    default:
      return std::nullopt;
  }
}

std::string locationText(const std::string& province, const std::string& city, const std::string& district) {
  if (province.empty()) return "";
  // A municipality is its own city (and its city's first district): a part that repeats the one
  // before it is said once. Latin names are words and keep a space between them.
  const auto latin = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string text;
  std::string last;
  for (const std::string* part : {&province, &city, &district}) {
    // `last` changes only when a part is added, so an empty city leaves the district to be
    // compared with the province. "北京", "北京", "东城区" gives "北京东城区"; "Beijing", "Beijing",
    // "Dongcheng" gives "Beijing Dongcheng".
    if (part->empty() || *part == last) continue;
    if (!text.empty() && latin(text.back()) && latin(part->front())) text += ' ';
    text += *part;
    last = *part;
  }
  return text;
}

std::string dateText(const std::string& value) {
  std::string text = value;
  // A server date from the previous enrolment: its calendar day in the device's zone.
  if (value.find("/Date") != std::string::npos)
    text = RZPubFunction::getTimeStr(value, std::string("yyyy-M-d"));
  const auto parts = splitParts(text, '-');
  // Parts after the third are ignored, and leading zeros stay as stored: "2014-01-05" fills in
  // 2014, 01 and 05, "2014-1-5" fills in 2014, 1 and 5.
  if (parts.size() < 3) return "";
  return plat::formatText(localStringByKey("ls_enroll_date_y_m_d"), {parts[0], parts[1], parts[2]});
}

}  // namespace enrollform
