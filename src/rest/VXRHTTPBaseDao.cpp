/*
 * Gives each REST verb a default body that throws, so a verb a subclass leaves out fails loudly at
 * its first call instead of answering an empty result. The verbs are not pure virtual, so such a
 * gap compiles and shows only at run time. The element id is the one piece of working state here,
 * kept behind a guard.
 */
#include "rest/VXRHTTPBaseDao.h"

#include "rest/VXRInternalInconsistencyException.h"

// Returns a string of the caller's own, so a later setObjectId does not change it.
std::string VXRHTTPBaseDao::objectId() const {
  return objectId_.get();
}

void VXRHTTPBaseDao::setObjectId(std::string objectId) {
  objectId_.set(std::move(objectId));
}

// Throws on the calling thread before either block is used: the caller must not expect the failure
// block to run.
void VXRHTTPBaseDao::getAsynchronous(const plat::Value&, const AnswerDeclaration&, Success, Failure) {
  throw VXRInternalInconsistencyException("getAsynchronous:class:success:failure:");
}
// The error out-parameter stays untouched, as the fault travels as an exception.
plat::Value VXRHTTPBaseDao::get(const plat::Value&, const AnswerDeclaration&, plat::Error*) {
  throw VXRInternalInconsistencyException("get:class:error:");
}
// Shares its name with the other get, so a subclass that overrides just one of them hides the
// other unless it adds a using-declaration.
plat::Value VXRHTTPBaseDao::get(const std::string&, const plat::Value&, const AnswerDeclaration&,
                                plat::Error*) {
  throw VXRInternalInconsistencyException("get:bindParameters:class:error:");
}
void VXRHTTPBaseDao::listAsynchronous(const plat::Value&, const AnswerDeclaration&, Success, Failure) {
  throw VXRInternalInconsistencyException("listAsynchronous:class:success:failure:");
}
plat::Value VXRHTTPBaseDao::list(const plat::Value&, const AnswerDeclaration&, plat::Error*) {
  throw VXRInternalInconsistencyException("list:class:error:");
}
void VXRHTTPBaseDao::postAsynchronous(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                      Success, Failure) {
  throw VXRInternalInconsistencyException("postAsynchronous:parameters:class:success:failure:");
}
plat::Value VXRHTTPBaseDao::post(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                 plat::Error*) {
  throw VXRInternalInconsistencyException("post:parameters:class:error:");
}
void VXRHTTPBaseDao::putAsynchronous(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                     Success, Failure) {
  throw VXRInternalInconsistencyException("putAsynchronous:parameters:class:success:failure:");
}
plat::Value VXRHTTPBaseDao::put(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                plat::Error*) {
  throw VXRInternalInconsistencyException("put:parameters:class:error:");
}
void VXRHTTPBaseDao::patchAsynchronous(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                       Success, Failure) {
  throw VXRInternalInconsistencyException("patchAsynchronous:parameters:class:success:failure:");
}
plat::Value VXRHTTPBaseDao::patch(const plat::Value&, const plat::Value&, const AnswerDeclaration&,
                                  plat::Error*) {
  throw VXRInternalInconsistencyException("patch:parameters:class:error:");
}
void VXRHTTPBaseDao::deleteAsynchronous(const plat::Value&, const AnswerDeclaration&, Success, Failure) {
  throw VXRInternalInconsistencyException("deleteAsynchronous:class:success:failure:");
}
// The reason says "delete", not the C++ name deleteClass, so search for that spelling when tracing
// a report.
plat::Value VXRHTTPBaseDao::deleteClass(const plat::Value&, const AnswerDeclaration&, plat::Error*) {
  throw VXRInternalInconsistencyException("delete:class:error:");
}
