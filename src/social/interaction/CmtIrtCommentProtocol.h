/*
 * Declares the interface through which callers create, delete, list and report comments without
 * knowing the class behind it. Implementations supply only the pure virtual forms; the short forms
 * are plain inline forwarders, so both routes end in the same override. Each operation returns at
 * once with no value and delivers its result through one of the two blocks.
 */
#pragma once
// The comment operations. Each has a form with the organisation ids (orgId, vOrgId before the
// blocks) and a plain form that calls it with 0 and 0. Sizes of 0 ask for 20; a cursor of 0
// asks for the first page.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCommentModels.h"

// The two forms of an operation share a name and are told apart by the number of arguments: the
// long one has two more. In C++ an override in a derived class hides the base's other overloads of
// that name, so the short forms are found through a reference or pointer to this type, or where
// the derived class brings them in with a using declaration.
class CmtIrtCommentProtocol {
 public:
  using CommentListDictionary = std::map<std::string, CmtIrtCommentList>;
  // Virtual so that an implementation can be destroyed through a pointer to this interface.
  virtual ~CmtIrtCommentProtocol() = default;

  // Fills an unset client type ("iOS"), scope type and scope id ("0") into the caller's record.
  virtual void createComment(CmtIrtPostComment& comment, std::uint64_t orgId, std::uint64_t vOrgId,
                             cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) = 0;
  // Takes the text uuid of a comment, despite the parameter's name; the numeric commentID of
  // CmtIrtComment serves as a list cursor instead.
  virtual void deleteComment(const std::string& commentID, std::uint64_t orgId, std::uint64_t vOrgId,
                             cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) = 0;
  // The cursor is a numeric commentID, not a uuid.
  virtual void getCommentList(const std::string& bizType, const std::string& objectID, std::uint64_t maxid,
                              std::size_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                              cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) = 0;
  // Takes no user: the list is asked for with the uid of whoever is signed in at the moment of the
  // call.
  virtual void getReplyMeCommentList(const std::string& bizType, std::uint64_t maxID, std::size_t size,
                                     std::uint64_t orgId, std::uint64_t vOrgId,
                                     cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) = 0;
  // The objectID here names the reported comment and goes out as "cmt_id"; it is not the object
  // the comment was written on.
  virtual void reportsObject(const std::string& bizType, const std::string& objectID, std::uint32_t type,
                             const std::string& desc, std::uint64_t orgId, std::uint64_t vOrgId,
                             cmtirt::Success<CmtIrtCommentReportInfo> success, cmtirt::Failure failure) = 0;
  // Offers no cursor; to go further back in the comments of one object, use getCommentList with
  // that object's id.
  virtual void getObjectCommentList(const std::string& bizType, const std::vector<std::string>& objectIDs,
                                    std::size_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                                    cmtirt::Success<CommentListDictionary> success,
                                    cmtirt::Failure failure) = 0;
  // The page and the size have no place in the request: only the business type is sent.
  virtual void getQuickCommentList(const std::string& bizType, std::size_t page, std::size_t size,
                                   std::uint64_t orgId, std::uint64_t vOrgId,
                                   cmtirt::Success<CmtIrtQuickCommentList> success,
                                   cmtirt::Failure failure) = 0;

  // The record is passed on by reference, so the defaults end up in the caller's object with this
  // form too.
  void createComment(CmtIrtPostComment& comment, cmtirt::Success<CmtIrtComment> success,
                     cmtirt::Failure failure) {
    createComment(comment, 0, 0, std::move(success), std::move(failure));
  }
  void deleteComment(const std::string& commentID, cmtirt::Success<CmtIrtComment> success,
                     cmtirt::Failure failure) {
    deleteComment(commentID, 0, 0, std::move(success), std::move(failure));
  }
  void getCommentList(const std::string& bizType, const std::string& objectID, std::uint64_t maxid,
                      std::size_t size, cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) {
    // Four integers stand side by side here: cursor, size, orgId, vOrgId. The compiler accepts
    // them in any order, so a cursor of 500 swapped with a size of 10 would silently ask for 500
    // comments with cursor 10.
    getCommentList(bizType, objectID, maxid, size, 0, 0, std::move(success), std::move(failure));
  }
  void getReplyMeCommentList(const std::string& bizType, std::uint64_t maxID, std::size_t size,
                             cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) {
    getReplyMeCommentList(bizType, maxID, size, 0, 0, std::move(success), std::move(failure));
  }
  void reportsObject(const std::string& bizType, const std::string& objectID, std::uint32_t type,
                     const std::string& desc, cmtirt::Success<CmtIrtCommentReportInfo> success,
                     cmtirt::Failure failure) {
    reportsObject(bizType, objectID, type, desc, 0, 0, std::move(success), std::move(failure));
  }
  void getObjectCommentList(const std::string& bizType, const std::vector<std::string>& objectIDs,
                            std::size_t size, cmtirt::Success<CommentListDictionary> success,
                            cmtirt::Failure failure) {
    getObjectCommentList(bizType, objectIDs, size, 0, 0, std::move(success), std::move(failure));
  }
  void getQuickCommentList(const std::string& bizType, std::size_t page, std::size_t size,
                           cmtirt::Success<CmtIrtQuickCommentList> success, cmtirt::Failure failure) {
    // The page comes before the size, and both have the same type, so a swap would go unnoticed by
    // the compiler.
    getQuickCommentList(bizType, page, size, 0, 0, std::move(success), std::move(failure));
  }
};
