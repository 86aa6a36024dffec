// Uploads of CSDentry: the multipart upload of bytes or a file, the quick upload by MD5, the
// upload status, and packing.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "contentservice/CSContentServiceManager.h"
#include "contentservice/CSDentry.h"
#include "contentservice/CSDentryService.h"
#include "contentservice/CSDentryServiceInterface.h"
#include "contentservice/CSEnvironment.h"
#include "contentservice/CSErrorCode.h"
#include "contentservice/CSException.h"
#include "contentservice/CSTransferSupport.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "net/ModelRecords.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/net/HTTPResponseSerializer.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLEncoding.h"
#include "rest/NSDictionary+VXRRest.h"
#include "rest/VXRRestError.h"

namespace {

// Asks for the current manager on every call and stores nothing, so a replaced manager is used
// from the next operation on. The returned shared pointer keeps the service alive until the call
// on it has ended.
std::shared_ptr<CSDentryServiceInterface> service() {
  return CSContentServiceManager::currentManager()->dentryService();
}

bool present(const std::string& text) {
  return !text.empty();
}

// No value means that the path is empty or the file cannot be opened. An empty file gives empty
// data instead, which the upload and digest methods refuse on their own.
std::optional<plat::Data> readFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  // Binary mode keeps line ends as they are; translated bytes would change both the uploaded
  // content and its MD5.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator are needed, as without them this line would
  // declare a function. The whole file is held in memory, so its size limits what can be uploaded
  // this way.
  plat::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

// The JSON text of a dictionary with at least one key; "" otherwise.
std::string jsonField(const plat::Value& dictionary) {
  // Without this test an empty dictionary would become the text of an empty JSON object, and the
  // callers, which test for empty text, would send the field.
  if (!dictionary.isDictionary() || dictionary.empty()) return {};
  return zxu_jsonRepresentation(dictionary);
}

}  // namespace

// Builds the form fields that go along with the file part. It checks nothing, as uploadWithData
// has refused unusable combinations before; extend and inode may both be null.
plat::Value CSDentry::uploadFields(const CSExtendUploadData* extend) const {
  plat::Value fields = plat::Value::dictionary();
  const bool hasFilePath = extend && present(extend->filePath);
  // The first of four places wins and the others are not sent. An entry with dentryId "d1" and
  // parentId "p1" sends only dentryId, which addresses the existing entry.
  if (present(dentryId)) {
    fields["dentryId"] = dentryId;
  } else if (hasFilePath) {
    fields["filePath"] = extend->filePath;
  } else if (present(parentId)) {
    fields["parentId"] = parentId;
  } else if (present(path)) {
    fields["path"] = path;
  }
  // The name goes along only when the place is a parent id or a path. An entry id or a full file
  // path already says which entry is meant.
  if (!present(dentryId) && !hasFilePath) fields["name"] = name;
  if (present(otherName)) fields["otherName"] = otherName;
  if (extend) {
    if (auto text = jsonField(extend->infoJson); !text.empty()) fields["infoJson"] = text;
  }
  // This is the digest stored in the inode; it is not computed from the bytes being sent, so the
  // two agree only if the caller has kept them in step.
  if (inode && present(inode->md5)) fields["md5"] = inode->md5;
  if (extend) {
    if (auto text = jsonField(extend->metaJson); !text.empty()) fields["metaJson"] = text;
  }
  // Sent without a test, because 0 is a valid scope and must not be mistaken for a missing one.
  fields["scope"] = scope;
  if (inode && present(inode->mime)) fields["mime"] = inode->mime;
  if (inode && inode->size != 0) fields["size"] = inode->size;
  if (extend) {
    // For these numbers 0 counts as not set. With chunks 4, chunk 0, chunkSize 1024 and pos 0,
    // only chunks and chunkSize are sent; for the next piece, with chunk 1 and pos 1024, all four
    // are.
    if (extend->chunks != 0) fields["chunks"] = extend->chunks;
    if (extend->chunk != 0) fields["chunk"] = extend->chunk;
    if (extend->chunkSize != 0) fields["chunkSize"] = extend->chunkSize;
    if (extend->pos != 0) fields["pos"] = extend->pos;
    if (extend->expireDays != 0) fields["expireDays"] = extend->expireDays;
  }
  return fields;
}

// Checks the arguments, posts the fields and bytes as one multipart form, and waits for the
// answer. The result is the entry of a 200 answer, or null with the reason in error.
std::shared_ptr<CSDentry> CSDentry::uploadWithData(const plat::Data& data, const CSExtendUploadData* extend,
                                                   const std::string& session, ProgressBlock uploadProgress,
                                                   plat::Error* error) const {
  // An entry id or a full file path is enough alone, while a parent id or a path also needs a
  // name. So parentId "p1" without a name is refused, and dentryId "d1" without one is accepted.
  const bool placed = present(dentryId) || (extend && present(extend->filePath)) ||
                      ((present(parentId) || present(path)) && present(name));
  const auto api = CSEnvironment::currentAPIURL();
  if (data.empty() || !present(session) || !placed || scope > 1 || !api) {
    cs_requireArgumentError(error);
    return nullptr;
  }

  const plat::Value fields = uploadFields(extend);
  const std::string url = *api + "/upload?session=" + plat::percentEscapeQueryValue(session);
  const std::string fileName = present(name) ? name : std::string("fileName");
  const std::string mime = inode && present(inode->mime) ? inode->mime : std::string("image/jpeg");

  // A manager of its own: concurrent uploads do not wait in one queue.
  ZXUHttpRequestOperationManager manager;
  manager.setResponseSerializer(std::make_shared<plat::HTTPResponseSerializer>());
  manager.setErrorHandler(vxr_parseOperationError);
  const plat::Value language = getVXRAcceptLanguage();
  // Works on a copy of the headers and replaces those that share a name with a language field. It
  // holds language by reference, which is sound because the post below is synchronous and ends
  // before language goes out of scope.
  const auto header = [&language](const plat::HTTPHeaderFields& headers) {
    plat::HTTPHeaderFields out = headers;
    for (const auto& [field, value] : language.dictionaryItems())
      out[field] = value.stringValue();
    return out;
  };
  // Captures data, the file name and the type by reference, so the bytes are not copied for the
  // capture. This too relies on the post finishing before the method returns.
  const auto body = [&](plat::MultipartFormData& form) {
    form.appendPartWithFileData(data, "file", fileName, mime);
  };
  plat::Error failure;
  const auto operation =
      manager.POSTSynchronous(url, fields, header, body, std::move(uploadProgress), &failure);
  const auto response = operation ? operation->response() : std::nullopt;
  const std::string answer = operation ? operation->responseString() : std::string();

  // Only 200 counts as success; a 201 would be reported as an unexpected status even if it carried
  // an entry.
  if (!failure && response && response->statusCode == 200) {
    plat::Error mapping;
    // Being static, the declaration is built at the first successful upload and then reused, and
    // the language guarantees that concurrent first calls build it once.
    static const AnswerDeclaration uploaded = model_records::of<CSDentry>("CSDentry", AnswerRoot::Object);
    const plat::Value json = model_records::answerOf(uploaded, operation.get(), &mapping);
    // Mapping is tried only if reading the answer worked, so the first error is the one that
    // reaches the caller.
    auto entry = mapping ? nullptr : CSDentry::fromJSONDictionary(json, &mapping);
    if (!entry) plat::setError(error, mapping);
    return entry;
  }
  // Anything but the entry of a 200 answer is a failure, also a 2xx without a body.
  if (!failure) failure = cs_unexpectedStatusError(response ? response->statusCode : 0, url);
  // A separate error is used for parsing, so that an answer that is not JSON cannot replace the
  // real failure. Such text goes into the record as a string, and an empty answer as null.
  plat::Error parseError;
  plat::Value responseModel = plat::Value::fromJSON(answer, &parseError);
  if (parseError) responseModel = answer.empty() ? plat::Value() : plat::Value(answer);
  CSLogExceptionRecord(operation ? &operation->request() : nullptr, response ? &*response : nullptr, fields,
                       responseModel, plat::Value(), &failure);
  plat::setError(error, failure);
  return nullptr;
}

std::shared_ptr<CSDentry> CSDentry::uploadWithData(const plat::Data& data, const CSExtendUploadData* extend,
                                                   const std::string& session, plat::Error* error) const {
  return uploadWithData(data, extend, session, nullptr, error);
}

// filePath is the local file to read, and extend->filePath is the place on the server; the local
// path is not sent. A file that cannot be opened is reported as an argument error before any
// request is made.
std::shared_ptr<CSDentry> CSDentry::upload(const std::string& filePath, const CSExtendUploadData* extend,
                                           const std::string& session, ProgressBlock uploadProgress,
                                           plat::Error* error) const {
  const auto data = readFile(filePath);
  if (!data) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return uploadWithData(*data, extend, session, std::move(uploadProgress), error);
}

std::shared_ptr<CSDentry> CSDentry::upload(const std::string& filePath, const CSExtendUploadData* extend,
                                           const std::string& session, plat::Error* error) const {
  return upload(filePath, extend, session, nullptr, error);
}

// Stricter about the place than uploadWithData: an entry id or file path is not enough, since the
// request has no field for either. Scope is tested before the cast to 16 bits, because a wider
// value of 65537 would otherwise narrow to 1.
std::shared_ptr<CSDentry> CSDentry::quickUploadByMd5(const std::string& md5, const std::string& session,
                                                     std::uint32_t expireDays, plat::Error* error) const {
  if (!present(md5) || !present(session) || (!present(parentId) && !present(path)) || !present(name) ||
      scope > 1) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return service()->quickUpload(session, parentId, path, name, otherName, info,
                                static_cast<std::uint16_t>(scope), md5, expireDays, error);
}

std::shared_ptr<CSDentry> CSDentry::quickUploadWithData(const plat::Data& data, const std::string& session,
                                                        std::uint32_t expireDays, plat::Error* error) const {
  // Must come before hashing: the later check looks only for an empty digest text and would not
  // notice that there was no content.
  if (data.empty()) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return quickUploadByMd5(zxu_md5String(data), session, expireDays, error);
}

std::shared_ptr<CSDentry> CSDentry::quickUpload(const std::string& filePath, const std::string& session,
                                                std::uint32_t expireDays, plat::Error* error) const {
  const auto data = readFile(filePath);
  if (!data) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return quickUploadWithData(*data, session, expireDays, error);
}

// Uses the entry's own place and name, so ask with the same values the upload was made with. A
// chunk count of 0 is refused because there would be nothing to ask about.
plat::Value CSDentry::uploadStatus(const std::string& session, std::int64_t chunks,
                                   plat::Error* error) const {
  if (!present(session) || (!present(path) && !present(parentId)) || chunks == 0 || !present(name)) {
    cs_requireArgumentError(error);
    return plat::Value();
  }
  return service()->getUploadStatus(session, path, parentId, name, chunks, error);
}

namespace {

// One check for both ways of packing, so that they accept the same arguments. The content values
// are tested for null only, which means an empty but non-null one passes.
bool packArgumentsValid(const CSDentry& entry, const std::string& session, const plat::Value& dentryIds,
                        const plat::Value& paths, const std::string& filePath) {
  const bool placed = present(entry.dentryId) || present(filePath) ||
                      ((present(entry.parentId) || present(entry.path)) && present(entry.name));
  return present(session) && (!dentryIds.isNull() || !paths.isNull()) && placed && entry.scope <= 1;
}

}  // namespace

plat::Value CSDentry::asynPack(const std::string& session, bool rename, const plat::Value& dentryIds,
                               const plat::Value& paths, const std::string& filePath,
                               std::uint32_t expireDays, plat::Error* error) const {
  if (!packArgumentsValid(*this, session, dentryIds, paths, filePath)) {
    cs_requireArgumentError(error);
    return plat::Value();
  }
  // The archive's place and name come from this entry, while what to pack comes from the
  // arguments. If both dentryIds and paths are given, packBody uses the ids.
  return service()->asynPack(session, rename, dentryId, filePath, parentId, path, dentryIds, paths, name,
                             otherName, static_cast<std::uint16_t>(scope), info, expireDays, error);
}

// Makes the same checks and passes the same arguments as asynPack, but gives back the finished
// entry instead of a task.
std::shared_ptr<CSDentry> CSDentry::pack(const std::string& session, bool rename,
                                         const plat::Value& dentryIds, const plat::Value& paths,
                                         const std::string& filePath, std::uint32_t expireDays,
                                         plat::Error* error) const {
  if (!packArgumentsValid(*this, session, dentryIds, paths, filePath)) {
    cs_requireArgumentError(error);
    return nullptr;
  }
  return service()->pack(session, rename, dentryId, filePath, parentId, path, dentryIds, paths, name,
                         otherName, static_cast<std::uint16_t>(scope), info, expireDays, error);
}

// The parameters dentryId and path hide the entry's members of the same names, so the arguments
// alone decide which pack is asked about and the entry's own values play no part.
std::optional<CSPackProcessModel> CSDentry::packProcess(const std::string& session,
                                                        const std::string& dentryId, const std::string& path,
                                                        plat::Error* error) const {
  const auto api = CSEnvironment::currentAPIURL();
  if (!present(session) || (!present(dentryId) && !present(path)) || !api) {
    cs_requireArgumentError(error);
    return std::nullopt;
  }
  plat::Value query = plat::Value::dictionary();
  // Not a choice of one as in the other calls: if both the id and the path are given, both are
  // sent.
  if (present(dentryId)) query["dentryId"] = dentryId;
  if (present(path)) query["path"] = path;
  query["session"] = session;
  const std::string url = *api + "/dentries/actions/pack/process";

  ZXUHttpRequestOperationManager manager;
  manager.setErrorHandler(vxr_parseOperationError);
  plat::Error failure;
  const auto operation = manager.GETSynchronous(url, query, &failure);
  // First of two failure stages, for an exchange that did not succeed. Past this block operation
  // is not null, which is why the code below uses it without a test.
  if (failure || !operation) {
    const auto response = operation ? operation->response() : std::nullopt;
    CSLogExceptionRecord(operation ? &operation->request() : nullptr, response ? &*response : nullptr,
                         plat::Value(), plat::Value(), query, &failure);
    plat::setError(error, failure);
    return std::nullopt;
  }
  // The progress: an object whose "process", when there, is a number and "message" a text.
  static const AnswerDeclaration progress =
      ModelClass::shape("CSPackProcessModel", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        // An absent member is accepted as null, but a wrong type is not: a process of 50 passes,
        // and the text "50" makes the whole answer a failure.
        return (json["process"].isNull() || json["process"].isNumber()) &&
               (json["message"].isNull() || json["message"].isString());
      });
  const plat::Value answer = model_records::answerOf(progress, operation.get(), &failure);
  // Second stage: the exchange worked but the answer does not have the declared shape. It is
  // logged and reported like the first, so the caller sees no difference in form.
  if (failure) {
    const auto response = operation->response();
    CSLogExceptionRecord(&operation->request(), response ? &*response : nullptr, plat::Value(), plat::Value(),
                         query, &failure);
    plat::setError(error, failure);
    return std::nullopt;
  }
  // Filled only after the shape check, so the conversions meet a number and a text, or null where
  // a member was absent.
  CSPackProcessModel model;
  model.process = answer["process"].doubleValue();
  model.message = answer["message"].stringValue();
  return model;
}
