#pragma once
// The page a learner last read in a document, per signed-in user and document, shared by both
// readers: a user-defaults integer under "user=<userID>,documentID=<documentId>".

#include <cstdint>
#include <string>

class DocumentPageMemory {
 public:
  static std::string getKey_ReadPost(std::int64_t documentId);
  // 0 when nothing is stored.
  static std::int64_t lastPage(std::int64_t documentId);
  // Stored and written to disk at once.
  static void setLastPage(std::int64_t documentId, std::int64_t page);
};
