/*
 * Checks how a document's hosts and file entries are turned into addresses, by two separate rules.
 * One joins each host with the path of a single entry of the requested type; the other joins the
 * first host with the type and file names of the image entries. Each case is JSON text that
 * dataOf() parses into the data object, and its description is printed when the comparison fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elearning/downloads/Document/CDocumentData.h"
#include "elearning/downloads/Document/DocumentModels.h"

namespace {

using Urls = std::vector<std::string>;

// Starts the models before parsing. It runs for each case, so the start has to bear being
// repeated.
std::shared_ptr<CDocumentData> dataOf(const std::string& json) {
  DocumentModels::start();
  return appfw::ActiveObject::fromDictionaryAs<CDocumentData>(plat::Value::fromJSON(json));
}

// This rule uses all hosts but one entry, and lower-cases the result.
TEST(CDocumentDataTest, DownloadAddressesOfOneType) {
  struct Case {
    const char* what;
    const char* data;
    const char* type;
    Urls expected;
  };
  // Host H1 with "Docs" lacks a final slash and gets one, while h2 already has its own, so both
  // end in docs/x/doc.pdf. A host that seems to end in a file extension is returned without the
  // path, and the end of a dotted host name counts as one. The requested type is compared as given
  // with the lower-cased entry type, so "PDF" finds nothing. Missing hosts or entries give an
  // empty list, not an error.
  const std::vector<Case> cases = {
      {"one slash added only where missing, everything lower-cased",
       R"({"Hosts": ["http://H1/Docs", "http://h2/docs/"], "Files": [{"Type": "pdf", "Path": "X/Doc.PDF"}]})",
       "pdf",
       {"http://h1/docs/x/doc.pdf", "http://h2/docs/x/doc.pdf"}},
      {"a host naming a file is the address itself",
       R"({"Hosts": ["http://h/Files/Book.PDF", "http://h/dir"], "Files": [{"Type": "pdf", "Path": "a.pdf"}]})",
       "pdf",
       {"http://h/files/book.pdf", "http://h/dir/a.pdf"}},
      {"a bare dotted host name counts as an extension",
       R"({"Hosts": ["http://docs.example.com"], "Files": [{"Type": "pdf", "Path": "a.pdf"}]})",
       "pdf",
       {"http://docs.example.com"}},
      {"the entry's type is matched ignoring its case, and only the first entry counts",
       R"({"Hosts": ["h"], "Files": [{"Type": "image", "Path": "i"}, {"Type": "PDF", "Path": "first"},
                                    {"Type": "pdf", "Path": "second"}]})",
       "pdf",
       {"h/first"}},
      {"the argument is not lower-cased",
       R"({"Hosts": ["h"], "Files": [{"Type": "pdf", "Path": "p"}]})",
       "PDF",
       {}},
      {"no hosts", R"({"Files": [{"Type": "pdf", "Path": "p"}]})", "pdf", {}},
      {"no matching entry", R"({"Hosts": ["h"], "Files": [{"Type": "image"}]})", "pdf", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dataOf(c.data)->getDocumentUrlArrWithType(c.type), c.expected) << c.what;
}

// This rule uses one host but all image entries, and keeps the case.
TEST(CDocumentDataTest, PageAddressesOfImageEntries) {
  struct Case {
    const char* what;
    const char* data;
    Urls expected;
  };
  // Path segments are host, type text and file name, so h/, ImageGroup and a give h/ImageGroup/a:
  // the type is matched ignoring its case but written as it came. The number 3 among the file
  // names is skipped and its neighbours are kept. If the first host seems to have an extension the
  // list is empty, and the second host is not tried instead; a final slash does not change that.
  const std::vector<Case> cases = {
      {"the type text, not the path, follows the first host; case kept",
       R"({"Hosts": ["http://h/s/p/1", "http://other"],
           "Files": [{"Type": "image", "Path": "ignored", "FileNames": ["1.jpg", "2.JPG"]}]})",
       {"http://h/s/p/1/image/1.jpg", "http://h/s/p/1/image/2.JPG"}},
      {"every image and imagegroup entry in file order; other types skipped",
       R"({"Hosts": ["h/"], "Files": [{"Type": "ImageGroup", "FileNames": ["a"]}, {"Type": "pdf", "FileNames": ["x"]},
                                     {"Type": "image", "FileNames": ["b", 3, "c"]}]})",
       {"h/ImageGroup/a", "h/image/b", "h/image/c"}},
      {"a first host with an extension gives no pages",
       R"({"Hosts": ["http://h/doc.pdf", "http://h2"], "Files": [{"Type": "image", "FileNames": ["1.jpg"]}]})",
       {}},
      {"a first host that is a dotted host name gives no pages",
       R"({"Hosts": ["http://img.example.com/"], "Files": [{"Type": "image", "FileNames": ["1.jpg"]}]})",
       {}},
      {"no hosts", R"({"Files": [{"Type": "image", "FileNames": ["1.jpg"]}]})", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dataOf(c.data)->getDocumentUrlArrImage(), c.expected) << c.what;
}

}  // namespace
