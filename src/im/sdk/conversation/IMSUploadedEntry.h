#pragma once
// The content-service entry that now holds an uploaded attachment, and the rewrite of a message
// body that then names it instead of the local file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSDentry;
class IMSXMLElement;

struct IMSUploadedEntry {
  std::string id;
  std::string name;
  std::string md5;  // of the stored content
  std::uint64_t size = 0;

  static IMSUploadedEntry fromDentry(const CSDentry& dentry);
};

namespace IMSUploadRewrite {

// Removes `removed` from the element that `find` picks out of the body's root, appends `added`
// (any of "name", "src", "md5", "size") from the entry in that order and answers the new content
// under `contentType`. Nothing when the body does not parse or holds no such element, so the
// caller keeps the content it had.
std::optional<std::string> rewrite(const std::string& content, std::string_view contentType,
                                   const std::function<IMSXMLElement(const IMSXMLElement& root)>& find,
                                   const std::vector<std::string_view>& removed,
                                   const std::vector<std::string_view>& added, const IMSUploadedEntry& entry);
// The first child of `root` called `name`, or none.
IMSXMLElement child(const IMSXMLElement& root, std::string_view name, std::size_t index = 0);

}  // namespace IMSUploadRewrite
