#pragma once
// A custom environment read from an endpoints file (the one the development backend writes):
// its "user_center" dictionary becomes the user centre's custom service addresses, and its "im"
// host and port the IM access server of the current environment, without fallbacks, the hosts
// its optional "im_services" names ("friends", "groups", "official_accounts", "agent",
// "core_tool", "tool") those IM REST services of the current environment, and its "roam" the
// host of the roaming-message page; its optional "content_service" dictionary the content
// service's custom bases, and the base addresses its optional "social_services" names those
// social services' settings of the current environment ("interaction", "microblog"); its
// optional "app_update" base the app-update service of every deployment stage; its optional
// "elearning_services" ("main", and "job", "log", "document", "user_logo" when they differ) the
// e-learning configuration's service bases; its optional "app_setting" ("about_text",
// "about_page") the settings page's about row, where the declarations name none; its optional
// "microblog_circles" the microblog's circle-list address ("weibo_circle_list_url"), where the
// declarations name none; its optional
// "location" ({"latitude", "longitude", "places": [{"name", "latitude", "longitude"}]}) the
// device's position and the places its stand-in geocoder names.
//
//   {"user_center": {"UCCustomUserCenterServerURLKey": "http://127.0.0.1:<port>/uc", ...},
//    "im": {"host": "127.0.0.1", "port": <port>},
//    "im_services": {"friends": "http://127.0.0.1:<port>", "core_tool": "http://127.0.0.1:<port>"},
//    "content_service": {"CSCustomServerURLKey": "http://127.0.0.1:<port>/", ...},
//    "social_services": {"microblog": "http://127.0.0.1:<port>/"},
//    "app_update": "http://127.0.0.1:<port>/",
//    "elearning_services": {"main": "http://127.0.0.1:<port>"},
//    "app_setting": {"about_text": "...", "about_page": "http://127.0.0.1:<port>/..."},
//    "microblog_circles": "http://127.0.0.1:<port>/v0.1/circles?$count=${$count}&..."}

#include <string>

class KQPEndpoints {
 public:
  // False (with the reason) when the file cannot be read or lacks an address; nothing is
  // changed then.
  static bool apply(const std::string& path, std::string* error = nullptr);
};
