#include "datalayer/http/JWMimeMap.h"

JWMimeMap& JWMimeMap::sharedInstance() {
  static JWMimeMap map;
  return map;
}

void JWMimeMap::createMap() {
  map_ = {
      {"jpg", "image/jpeg"},      {"jpeg", "image/jpeg"},        {"tif", "image/tiff"},
      {"tiff", "image/tiff"},     {"gif", "image/gif"},          {"png", "image/png"},
      {"ico", "image/ico"},       {"cur", "image/ico"},          {"bmp", "image/bmp"},
      {"txt", "text/plain"},      {"htm", "text/html"},          {"html", "text/html"},
      {"pdf", "application/pdf"}, {"doc", "application/msword"}, {"docx", "application/msword"},
  };
}

std::string JWMimeMap::mimeTypeForFileName(const std::string& fileName) {
  std::call_once(filled_, [this] { createMap(); });
  const auto dot = fileName.rfind('.');
  if (dot != std::string::npos) {
    if (const auto it = map_.find(fileName.substr(dot + 1)); it != map_.end()) return it->second;
  }
  return "application/octet-stream";
}
