/*
 * Describes a video's play information to the object framework and derives two things from it: a
 * flat list of download addresses and the player's opening dictionary. Both read the same named
 * fields, and getDownloadUrlArr() also writes Files back in sorted order, so a dictionary built
 * after it carries the sorted files.
 */
#include "elearning/video/service/CVideoData.h"

#include <algorithm>
#include <vector>

#include "elearning/shell/core/AppConfig.h"
#include "platform/base/Text.h"

using Kind = appfw::PropertyKind;

const appfw::ActiveClass& CVideoData::activeClass() {
  // Built once, on the first call, and shared by all instances. The names must match the strings
  // the header's getters pass to value().
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CVideoData>("CVideoData", &appfw::ActiveObject::activeClass(),
                                         {{"Hosts", Kind::List},
                                          {"Files", Kind::List},
                                          {"Questions", Kind::List},
                                          {"SerialId", Kind::Text},
                                          {"Answers", Kind::List},
                                          {"LinkDocument", Kind::Number},
                                          {"LinkDocumentTimeSpan", Kind::List},
                                          {"targetId", Kind::Number},
                                          {"courseId", Kind::Number},
                                          {"courseName", Kind::Text},
                                          {"catalogId", Kind::Number},
                                          {"unitId", Kind::Number},
                                          {"videoId", Kind::Number},
                                          {"videoTitle", Kind::Text}});
  return cls;
}

const appfw::ActiveClass& GetVideoUrlRespone::activeClass() {
  // The third entry names the class of the nested object, and Data() casts to that same class.
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetVideoUrlRespone>(
      "GetVideoUrlRespone", &ResponeActiveObject::activeClass(), {{"Data", Kind::Object, "CVideoData"}});
  return cls;
}

bool CVideoData::hasPathExtension(const std::string& address) {
  // Only the path counts: "http://cdn.school.edu" is a host, not a file called "cdn.school.edu".
  std::string_view path = address;
  if (const auto scheme = path.find("://"); scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const auto slash = path.find('/');
    // A bare host leaves an empty path, which ends in the answer false.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
  }
  if (const auto query = path.find_first_of("?#"); query != std::string_view::npos)
    path = path.substr(0, query);
  // Trailing slashes are dropped so that the last step is a real name: "/a/v.mp4/" is judged as
  // "v.mp4".
  while (!path.empty() && path.back() == '/')
    path.remove_suffix(1);
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A name that starts with its only dot (".mp4") or ends in a dot ("v.") has no extension.
  return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

plat::Value CVideoData::getDownloadUrlArr() {
  std::vector<plat::Value> files = Files().arrayItems();
  // The sort is stable, so files of equal quality keep their order from the list.
  std::stable_sort(files.begin(), files.end(), [](const plat::Value& a, const plat::Value& b) {
    return a["Quality"].integerValue() < b["Quality"].integerValue();
  });
  setValue("Files", plat::Value(plat::Value::Array(files)));

  const plat::Value preferred = AppConfig::shareInstance()->videoQuality();
  std::vector<plat::Value> urls;
  for (const auto& file : files) {
    const plat::Value& hosts = file["Urls"];
    // A record made for one address may carry it as text rather than as a list.
    const plat::Value::Array entries = hosts.isString() ? plat::Value::Array{hosts} : hosts.arrayItems();
    const bool first = file["Quality"].integerValue() == preferred.integerValue();
    for (const auto& entry : entries) {
      std::string url = entry.stringValue();
      if (!hasPathExtension(url)) {
        if (url.empty() || url.back() != '/') url += '/';
        url += file["FileName"].stringValue();
      }
      plat::Value lowered(plat::text::lowercase(url));
      // With qualities 1, 2 and 3, hosts a and b for each, and 2 preferred, the list grows as a1,
      // b1, then a2 and b2 go to the front one after the other, then a3, b3 are appended: b2, a2,
      // a1, b1, a3, b3.
      if (first)
        urls.insert(urls.begin(), std::move(lowered));
      else
        urls.push_back(std::move(lowered));
    }
  }
  return plat::Value(plat::Value::Array(std::move(urls)));
}

plat::Value CVideoData::getVideoPlayInfo() const {
  plat::Value info = plat::Value::dictionary();
  // Only null values are skipped. Several keys differ from the field names, such as "fileTitle"
  // for videoTitle and "synFileArr" for LinkDocumentTimeSpan; Hosts and LinkDocument are not
  // passed on.
  const auto put = [&](const char* key, const plat::Value& v) {
    if (!v.isNull()) info.set(key, v);
  };
  put("fileTitle", videoTitle());
  put("videoId", videoId());
  put("Files", Files());
  put("targetId", targetId());
  put("courseId", courseId());
  put("courseName", courseName());
  put("catalogId", catalogId());
  put("unitId", unitId());
  put("serialId", SerialId());
  put("questionInfoArr", Questions());
  put("answerArr", Answers());
  put("synFileArr", LinkDocumentTimeSpan());
  return info;
}
