#pragma once
// The address a link to the deployment's web site ("Website" of the configuration) opens: the site
// as set when it names its scheme, else the site over http.

#include <string>

inline std::string websiteAddress(const std::string& site) {
  return site.find("://") == std::string::npos ? "http://" + site : site;
}
