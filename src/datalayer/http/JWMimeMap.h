#pragma once
// The content type of a file part in a multipart body, by the file name's extension.

#include <map>
#include <mutex>
#include <string>

class JWMimeMap {
 public:
  static JWMimeMap& sharedInstance();

  // The type for the text after the last dot (compared case-sensitively: "A.PNG" is not
  // found); "application/octet-stream" for an unknown or missing extension.
  std::string mimeTypeForFileName(const std::string& fileName);

 private:
  JWMimeMap() = default;
  void createMap();

  std::once_flag filled_;
  std::map<std::string, std::string> map_;
};
