/*
 * Keeps one page number per user and document in the standard user defaults, with reads and writes
 * building the same key.
 */
#include "elearning/downloads/Document/Reader/DocumentPageMemory.h"

#include "elearning/account/sdk/OZBUserObject.h"
#include "elearning/shell/core/CommonData.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

// User 7 and document 42 give "user=7,documentID=42". With nobody signed in the user part is 0, so
// all signed-out reading shares one set of entries. Changing the format would orphan the pages
// already stored.
std::string DocumentPageMemory::getKey_ReadPost(std::int64_t documentId) {
  const auto user = CommonData::sharedInstance()->getUserInfo();
  const std::int64_t userId = user ? user->userID : 0;
  // The document id is written as a 32-bit number, as the key has always been.
  return "user=" + std::to_string(userId) +
         ",documentID=" + std::to_string(static_cast<std::int32_t>(documentId));
}

std::int64_t DocumentPageMemory::lastPage(std::int64_t documentId) {
  return plat::UserDefaults::standard()->integerForKey(getKey_ReadPost(documentId));
}

void DocumentPageMemory::setLastPage(std::int64_t documentId, std::int64_t page) {
  const auto defaults = plat::UserDefaults::standard();
  // Overwrites the earlier page; a failed write is not reported to the caller.
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(page), getKey_ReadPost(documentId)));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
