/*
 * Separates the entry operations from the way their requests are sent. CSDentry fetches an object
 * of this type from the content service manager, passes its own fields as plain arguments and
 * hands the result on to its caller. Results come in four forms: a shared entry, an optional list,
 * an uninterpreted plat::Value, or nothing at all for operations where only the error tells the
 * outcome. The type has no state, so it sets no order between calls.
 */
#pragma once
// The REST client of the content service's entry resources. The service checks nothing: the
// CSDentry operations check their arguments first. Every call is synchronous, answers the
// mapped result (nothing on failure) and fills the optional error slot; operations without a
// result report success as an empty slot.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contentservice/CSDentry.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

// Callers hold this type, so the defaults written here are the ones that apply to them. Many
// parameters are neighbouring strings whose order differs from method to method; swapped arguments
// still compile, so check the order at each call.
class CSDentryServiceInterface {
 public:
  // Lets an implementation be destroyed correctly through a pointer to this interface.
  virtual ~CSDentryServiceInterface() = default;

  // Gives back the new entry as the server describes it, or null with the error filled.
  virtual std::shared_ptr<CSDentry> create(const std::string& session, const std::string& parentId,
                                           const std::string& path, const std::string& name,
                                           const std::string& otherName, const plat::Value& info,
                                           std::uint16_t scope, std::uint64_t capacity,
                                           std::uint32_t expireDays, plat::Error* error = nullptr) = 0;
  // Can change only otherName and info; the other fields of an entry are not parameters.
  virtual std::shared_ptr<CSDentry> edit(const std::string& session, const std::string& dentryId,
                                         const std::string& otherName, const plat::Value& info,
                                         plat::Error* error = nullptr) = 0;
  virtual plat::Value getCapacity(const std::string& session, const std::string& dentryId,
                                  plat::Error* error = nullptr) = 0;
  virtual std::shared_ptr<CSDentry> get(const std::string& session, const std::string& dentryId,
                                        plat::Error* error = nullptr) = 0;
  // An empty optional means that the request failed, an empty list that it worked without entries.
  // dentryIds is used when set, and paths only otherwise.
  virtual std::optional<CSDentryList> multiGet(const std::string& session, const std::string& orderby,
                                               const CSIdList& dentryIds, const CSIdList& paths,
                                               plat::Error* error = nullptr) = 0;
  virtual void move(const std::string& session, const std::string& dentryId, const std::string& dstDentryId,
                    plat::Error* error = nullptr) = 0;
  // The single parentId applies to the whole list of ids.
  virtual void multiMove(const std::string& session, const std::string& parentId,
                         const std::string& dstDentryId, const CSIdList& dentryIds,
                         plat::Error* error = nullptr) = 0;
  // This call and addMultiHits take no session, so hits can be counted without one.
  virtual void addHits(const std::string& dentryId, std::uint64_t hits, plat::Error* error = nullptr) = 0;
  virtual void addMultiHits(const CSIdList& dentryIds, const plat::Value& hits,
                            plat::Error* error = nullptr) = 0;
  virtual void deleteWithSession(const std::string& session, const std::string& dentryId,
                                 plat::Error* error = nullptr) = 0;
  virtual void multiDelete(const std::string& session, const std::string& parentId, const CSIdList& dentryIds,
                           plat::Error* error = nullptr) = 0;
  // Opens the entry under the given password, and unShare ends that again without needing the
  // password.
  virtual void share(const std::string& session, const std::string& dentryId, const std::string& password,
                     plat::Error* error = nullptr) = 0;
  virtual void unShare(const std::string& session, const std::string& dentryId,
                       plat::Error* error = nullptr) = 0;
  virtual std::shared_ptr<CSDentry> getShare(const std::string& dentryId, plat::Error* error = nullptr) = 0;
  // The password comes first and the id second, the reverse of share.
  virtual plat::Value checkPassword(const std::string& password, const std::string& dentryId,
                                    plat::Error* error = nullptr) = 0;
  virtual std::optional<CSDentryList> list(const std::string& session, const std::string& dentryId,
                                           const std::string& path, const std::string& filter,
                                           const std::string& orderby, std::uint32_t limit,
                                           plat::Error* error = nullptr) = 0;

  // Offers the content by its digest instead of its bytes. CSDentry gives it a scope of at most 1,
  // a name, and a parent id or a path.
  virtual std::shared_ptr<CSDentry> quickUpload(const std::string& session, const std::string& parentId,
                                                const std::string& path, const std::string& name,
                                                const std::string& otherName, const plat::Value& info,
                                                std::uint16_t scope, const std::string& md5,
                                                std::uint32_t expireDays, plat::Error* error = nullptr) = 0;
  // Asks about an upload by its place, name and number of chunks, since no entry id is a parameter
  // here. CSDentry refuses a chunks value of 0 before calling.
  virtual plat::Value getUploadStatus(const std::string& session, const std::string& path,
                                      const std::string& parentId, const std::string& name,
                                      std::int64_t chunks, plat::Error* error = nullptr) = 0;
  // The archive is named by dentryId or filePath, its place by parentId or path, and its content
  // by dentryIdsDic or pathsDic; in each pair the first wins. CSDentry makes sure that at least
  // one of the content values is not null.
  virtual std::shared_ptr<CSDentry> pack(const std::string& session, bool rename, const std::string& dentryId,
                                         const std::string& filePath, const std::string& parentId,
                                         const std::string& path, const plat::Value& dentryIdsDic,
                                         const plat::Value& pathsDic, const std::string& name,
                                         const std::string& otherName, std::uint16_t scope,
                                         const plat::Value& info, std::uint32_t expireDays,
                                         plat::Error* error = nullptr) = 0;
  // Takes the same arguments as pack but answers with the task object and not the entry. How far
  // packing has come is asked through CSDentry::packProcess, which does not go through this
  // interface.
  virtual plat::Value asynPack(const std::string& session, bool rename, const std::string& dentryId,
                               const std::string& filePath, const std::string& parentId,
                               const std::string& path, const plat::Value& dentryIdsDic,
                               const plat::Value& pathsDic, const std::string& name,
                               const std::string& otherName, std::uint16_t scope, const plat::Value& info,
                               std::uint32_t expireDays, plat::Error* error = nullptr) = 0;
};
