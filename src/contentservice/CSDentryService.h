/*
 * Maps the operations of the entry interface onto REST calls and keeps no data of its own, so
 * calls share no state in this class and need no order among themselves. CSDentry checks its
 * arguments and then reaches an object like this through the interface, which it gets from the
 * content service manager. Besides the overrides there is only the static packBody, which needs no
 * object and from which both pack calls take their body.
 */
#pragma once
// The content service's entry calls over its REST access objects: one fresh access object per
// call, the session as the address parameter "session", bodies as JSON, and one exception record
// for every exchange that fails. The asynchronous pack goes straight through the HTTP client.

#include "contentservice/CSDentryServiceInterface.h"

// The overrides repeat the nullptr default for error because default arguments follow the static
// type of the object expression, not the override that runs. Keep them equal to those of the
// interface, or the same call would behave differently through the two types.
class CSDentryService : public CSDentryServiceInterface {
 public:
  // A parentId with text wins over path, so passing both sends the parent id alone. A null info is
  // left out.
  std::shared_ptr<CSDentry> create(const std::string& session, const std::string& parentId,
                                   const std::string& path, const std::string& name,
                                   const std::string& otherName, const plat::Value& info, std::uint16_t scope,
                                   std::uint64_t capacity, std::uint32_t expireDays,
                                   plat::Error* error = nullptr) override;
  std::shared_ptr<CSDentry> edit(const std::string& session, const std::string& dentryId,
                                 const std::string& otherName, const plat::Value& info,
                                 plat::Error* error = nullptr) override;
  // The result is the answer object itself; its members are not mapped to a type.
  plat::Value getCapacity(const std::string& session, const std::string& dentryId,
                          plat::Error* error = nullptr) override;
  std::shared_ptr<CSDentry> get(const std::string& session, const std::string& dentryId,
                                plat::Error* error = nullptr) override;
  // The list and the error are not exclusive: entries that could be mapped are returned even when
  // others failed and filled the slot. Check error as well as the result.
  std::optional<CSDentryList> multiGet(const std::string& session, const std::string& orderby,
                                       const CSIdList& dentryIds, const CSIdList& paths,
                                       plat::Error* error = nullptr) override;
  // Nothing is returned, so a caller that passes no error slot cannot learn whether the move
  // worked. The same holds for the other void calls.
  void move(const std::string& session, const std::string& dentryId, const std::string& dstDentryId,
            plat::Error* error = nullptr) override;
  void multiMove(const std::string& session, const std::string& parentId, const std::string& dstDentryId,
                 const CSIdList& dentryIds, plat::Error* error = nullptr) override;
  void addHits(const std::string& dentryId, std::uint64_t hits, plat::Error* error = nullptr) override;
  void addMultiHits(const CSIdList& dentryIds, const plat::Value& hits,
                    plat::Error* error = nullptr) override;
  void deleteWithSession(const std::string& session, const std::string& dentryId,
                         plat::Error* error = nullptr) override;
  void multiDelete(const std::string& session, const std::string& parentId, const CSIdList& dentryIds,
                   plat::Error* error = nullptr) override;
  void share(const std::string& session, const std::string& dentryId, const std::string& password,
             plat::Error* error = nullptr) override;
  void unShare(const std::string& session, const std::string& dentryId,
               plat::Error* error = nullptr) override;
  // Needs no session, only the id of the entry.
  std::shared_ptr<CSDentry> getShare(const std::string& dentryId, plat::Error* error = nullptr) override;
  plat::Value checkPassword(const std::string& password, const std::string& dentryId,
                            plat::Error* error = nullptr) override;
  // dentryId wins over path, and a limit of 0 sends no limit.
  std::optional<CSDentryList> list(const std::string& session, const std::string& dentryId,
                                   const std::string& path, const std::string& filter,
                                   const std::string& orderby, std::uint32_t limit,
                                   plat::Error* error = nullptr) override;

  // Takes the digest as text and never sees the content, so the caller must have computed md5
  // beforehand.
  std::shared_ptr<CSDentry> quickUpload(const std::string& session, const std::string& parentId,
                                        const std::string& path, const std::string& name,
                                        const std::string& otherName, const plat::Value& info,
                                        std::uint16_t scope, const std::string& md5, std::uint32_t expireDays,
                                        plat::Error* error = nullptr) override;
  // Here path comes before parentId, the reverse of create and quickUpload, although parentId
  // still wins when both have text.
  plat::Value getUploadStatus(const std::string& session, const std::string& path,
                              const std::string& parentId, const std::string& name, std::int64_t chunks,
                              plat::Error* error = nullptr) override;
  // Returns the packed entry itself, while asynPack returns a task object. In both, dentryId wins
  // over filePath, parentId over path, and a non-null dentryIdsDic over pathsDic.
  std::shared_ptr<CSDentry> pack(const std::string& session, bool rename, const std::string& dentryId,
                                 const std::string& filePath, const std::string& parentId,
                                 const std::string& path, const plat::Value& dentryIdsDic,
                                 const plat::Value& pathsDic, const std::string& name,
                                 const std::string& otherName, std::uint16_t scope, const plat::Value& info,
                                 std::uint32_t expireDays, plat::Error* error = nullptr) override;
  // A non-200 answer is an error carrying the status (and the server's error body, if any).
  plat::Value asynPack(const std::string& session, bool rename, const std::string& dentryId,
                       const std::string& filePath, const std::string& parentId, const std::string& path,
                       const plat::Value& dentryIdsDic, const plat::Value& pathsDic, const std::string& name,
                       const std::string& otherName, std::uint16_t scope, const plat::Value& info,
                       std::uint32_t expireDays, plat::Error* error = nullptr) override;

  // The body fields shared by pack and asynchronous pack.
  static plat::Value packBody(const std::string& dentryId, const std::string& filePath,
                              const std::string& parentId, const std::string& path,
                              const plat::Value& dentryIdsDic, const plat::Value& pathsDic,
                              const std::string& name, const std::string& otherName, std::uint16_t scope,
                              const plat::Value& info, std::uint32_t expireDays);
};
