/*
 * Reads a document's hosts and file entries from its stored properties and joins them into
 * addresses. Files other than page images get one address per host, while page images use the
 * first host only. Both ways first check whether the host text already names a file, in which case
 * nothing is appended to it.
 */
#include "elearning/downloads/Document/CDocumentData.h"

#include "platform/base/Text.h"

namespace {

// An empty host becomes "/".
std::string withSlash(std::string host) {
  if (host.empty() || host.back() != '/') host += '/';
  return host;
}

}  // namespace

// The description is built on the first call and shared afterwards. The property names must match
// the texts the accessors pass to value().
const appfw::ActiveClass& CDocumentData::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CDocumentData>("CDocumentData", &ActiveObject::activeClass(),
                                            {{"Hosts", appfw::PropertyKind::List},
                                             {"Count", appfw::PropertyKind::Number},
                                             {"IsSwf", appfw::PropertyKind::Number},
                                             {"OriginalFiles", appfw::PropertyKind::List},
                                             {"DocStatus", appfw::PropertyKind::Number},
                                             {"Files", appfw::PropertyKind::List, "CDocumentFile"},
                                             {"DocumentType", appfw::PropertyKind::Number},
                                             {"targetId", appfw::PropertyKind::Number},
                                             {"courseId", appfw::PropertyKind::Number},
                                             {"catalogId", appfw::PropertyKind::Number},
                                             {"documentId", appfw::PropertyKind::Number},
                                             {"videoPlayInfo", appfw::PropertyKind::Map}});
  return cls;
}

std::vector<std::string> CDocumentData::Hosts() const {
  std::vector<std::string> hosts;
  for (const auto& host : value("Hosts").arrayItems())
    if (const auto* text = host.asString()) hosts.push_back(*text);
  return hosts;
}

std::vector<std::shared_ptr<CDocumentFile>> CDocumentData::Files() const {
  std::vector<std::shared_ptr<CDocumentFile>> files;
  // Elements that are not file entries are skipped.
  for (const auto& element : value("Files").arrayItems())
    if (auto file = element.as<CDocumentFile>()) files.push_back(std::move(file));
  return files;
}

bool CDocumentData::hasPathExtension(const std::string& host) {
  std::string_view path = host;
  while (!path.empty() && path.back() == '/')
    path.remove_suffix(1);
  const auto slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = last.rfind('.');
  return dot != std::string_view::npos && dot + 1 < last.size();
}

std::vector<std::string> CDocumentData::getDocumentUrlArrWithType(const std::string& type) const {
  std::vector<std::string> urls;
  for (const auto& file : Files()) {
    if (plat::text::lowercase(file->Type()) != type) continue;
    for (const auto& host : Hosts())
      urls.push_back(plat::text::lowercase(hasPathExtension(host) ? host : withSlash(host) + file->Path()));
    // Later entries of the same type are not looked at, even if this one gave no address.
    break;
  }
  return urls;
}

std::vector<std::string> CDocumentData::getDocumentUrlArrImage() const {
  std::vector<std::string> pages;
  const auto hosts = Hosts();
  for (const auto& file : Files()) {
    const std::string type = plat::text::lowercase(file->Type());
    if (type != "image" && type != "imagegroup") continue;
    // The empty test must come first, because front() needs an element.
    if (hosts.empty() || hasPathExtension(hosts.front())) continue;
    // Type is compared in lower case but written as received: "Image" leads to ".../Image/" and
    // the page name.
    const std::string prefix = withSlash(hosts.front()) + file->Type();
    for (const auto& name : file->FileNames())
      pages.push_back(prefix + "/" + name);
  }
  return pages;
}
