#pragma once
// The play data of one document: the hosts that hold its files (in order of preference), its
// file entries and its kind (DocumentType 2: made of page images). The context fields targetId,
// courseId, catalogId, documentId and videoPlayInfo are not sent by the server; the play-data
// model copies them in after a reply so that the cached data knows what it belongs to.

#include <memory>
#include <string>
#include <vector>

#include "appframework/ActiveObject.h"
#include "elearning/downloads/Document/CDocumentFile.h"

class CDocumentData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The texts of Hosts; other elements are skipped.
  std::vector<std::string> Hosts() const;
  const plat::Value& Count() const { return value("Count"); }
  const plat::Value& IsSwf() const { return value("IsSwf"); }
  const plat::Value& OriginalFiles() const { return value("OriginalFiles"); }
  const plat::Value& DocStatus() const { return value("DocStatus"); }
  std::vector<std::shared_ptr<CDocumentFile>> Files() const;
  const plat::Value& DocumentType() const { return value("DocumentType"); }

  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& courseId() const { return value("courseId"); }
  const plat::Value& catalogId() const { return value("catalogId"); }
  const plat::Value& documentId() const { return value("documentId"); }
  const plat::Value& videoPlayInfo() const { return value("videoPlayInfo"); }

  // The download addresses of the first file entry whose lower-cased Type equals `type` (given
  // in lower case): one per host, in host order, each lower-cased as a whole. A host text with a
  // path extension is the file's address itself; any other gets "/" (unless it ends in one) and
  // the entry's Path. No matching entry gives nothing.
  std::vector<std::string> getDocumentUrlArrWithType(const std::string& type) const;
  // The page addresses of every "image" or "imagegroup" entry, in file and page order: the first
  // host, "/" unless it ends in one, the entry's Type text, "/" and the page's file name, case
  // kept. An entry whose first host has a path extension gives no pages.
  std::vector<std::string> getDocumentUrlArrImage() const;

  // Whether a host text, taken as a file path, has an extension: its last component (a trailing
  // "/" ignored) has text after its last ".". "http://a.b" has one.
  static bool hasPathExtension(const std::string& host);
};
