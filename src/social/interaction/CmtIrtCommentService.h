/*
 * Implements the comment operations of CmtIrtCommentProtocol on top of one CmtIrtCommentDao that
 * is created together with the service. The overrides take the two organisation ids and deliver
 * their result through a success or a failure callback, not through a return value. Using
 * declarations keep the protocol's other overloads of the same names callable on this type.
 */
#pragma once
// The comment service: builds each operation's arguments and hands them to its access object.
// It keeps no state; every call is one request.

#include <memory>

#include "social/interaction/CmtIrtBaseService.h"
#include "social/interaction/CmtIrtCommentDao.h"
#include "social/interaction/CmtIrtCommentProtocol.h"

// Declaring an override hides the base functions of the same name during lookup, even those with
// other parameters. The using declarations undo that, so a new operation with more than one form
// in the protocol needs its own using line here.
class CmtIrtCommentService : public CmtIrtBaseService, public CmtIrtCommentProtocol {
 public:
  // Not a default argument: the list overrides below take size explicitly, so a caller that wants
  // this value has to pass it.
  static constexpr std::size_t kDefaultPageSize = 20;

  CmtIrtCommentService() : commentDao_(std::make_shared<CmtIrtCommentDao>()) {}
  std::string className() const override { return "CmtIrtCommentService"; }
  // Returns a reference to the member, valid only while the service lives. Copy the shared_ptr to
  // keep the access object longer than that.
  const std::shared_ptr<CmtIrtCommentDao>& commentDao() const { return commentDao_; }

  using CmtIrtCommentProtocol::createComment;
  using CmtIrtCommentProtocol::deleteComment;
  using CmtIrtCommentProtocol::getCommentList;
  using CmtIrtCommentProtocol::getObjectCommentList;
  using CmtIrtCommentProtocol::getQuickCommentList;
  using CmtIrtCommentProtocol::getReplyMeCommentList;
  using CmtIrtCommentProtocol::reportsObject;

  // The comment comes by non-const reference, so a temporary cannot be passed and the callee is
  // able to change the caller's object.
  void createComment(CmtIrtPostComment& comment, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) override;
  void deleteComment(const std::string& commentID, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) override;
  void getCommentList(const std::string& bizType, const std::string& objectID, std::uint64_t maxid,
                      std::size_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                      cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) override;
  void getReplyMeCommentList(const std::string& bizType, std::uint64_t maxID, std::size_t size,
                             std::uint64_t orgId, std::uint64_t vOrgId,
                             cmtirt::Success<CmtIrtCommentList> success, cmtirt::Failure failure) override;
  void reportsObject(const std::string& bizType, const std::string& objectID, std::uint32_t type,
                     const std::string& desc, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtCommentReportInfo> success, cmtirt::Failure failure) override;
  void getObjectCommentList(const std::string& bizType, const std::vector<std::string>& objectIDs,
                            std::size_t size, std::uint64_t orgId, std::uint64_t vOrgId,
                            cmtirt::Success<CommentListDictionary> success, cmtirt::Failure failure) override;
  // Pages by a page number, unlike getCommentList and getReplyMeCommentList, which take a maximum
  // id.
  void getQuickCommentList(const std::string& bizType, std::size_t page, std::size_t size,
                           std::uint64_t orgId, std::uint64_t vOrgId,
                           cmtirt::Success<CmtIrtQuickCommentList> success, cmtirt::Failure failure) override;

 private:
  std::shared_ptr<CmtIrtCommentDao> commentDao_;
};
