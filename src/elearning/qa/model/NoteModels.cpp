/*
 * Lists, deletes, edits and creates notes over the "v3" note paths, which notePath() assembles for
 * all four. NoteListModel merges pages into contentArray_ and stores them after each successful
 * answer. The write models check their input first, where they have a check, and then share
 * sendWrite(). The answer class named by entityClassLevel1() must be set before a write, because
 * it serves both to cancel and to send.
 */
#include "elearning/qa/model/NoteModels.h"

#include "elearning/shell/ui/TextLimit.h"

#include "appframework/ObjectStore.h"
#include "elearning/qa/model/QAPath.h"
#include "foundation/ZXUWriteAnswer.h"

namespace {

std::string currentTarget() {
  return std::to_string(QAPath::currentStudyTarget());
}

// rest has to bring its own leading slash: target 7 and "/note/list" give
// "v3/<project>/7/note/list", provided segment() keeps the 7 as it is.
std::string notePath(const std::string& target, const std::string& rest) {
  return "v3/" + QAPath::project() + "/" + QAPath::segment(plat::Value(target)) + rest;
}

}  // namespace

void NoteListModel::load() {
  setEntityClassLevel1(kResponseClass);
  contentArray_.clear();
}

void NoteListModel::getNoteList(const plat::Value& pageIndex, const plat::Value& pageSize,
                                const std::optional<std::string>& CourseId) {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  const auto& request = routine->request();
  if (!pageIndex.isNull()) request->addParam(pageIndex, "pageIndex");
  if (!pageSize.isNull()) request->addParam(pageSize, "pageSize");
  if (CourseId) request->addParam(*CourseId, "CourseId");
  // value_or() evaluates its argument in any case, so the current study target is looked up even
  // when target_ is set.
  routine->send_url(notePath(target_.value_or(currentTarget()), "/note/list"), std::string(kResponseClass));
}

void NoteListModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const plat::Value& page = routine->request()->dictParam()["pageIndex"];
  // Rows are cleared before Data is unpacked. A first page without usable Data thus ends as an
  // empty list, and saveCache() stores it that way.
  if (page.isNull() || page.integerValue() <= 0) contentArray_.clear();
  dataLevel1_ = std::dynamic_pointer_cast<EntityNoteList1>(routine->respone());
  dataLevel2_ =
      dataLevel1_ ? appfw::ActiveObject::fromDictionaryAs<EntityNoteList2>(dataLevel1_->Data()) : nullptr;
  if (dataLevel2_)
    for (auto& note : dataLevel2_->Items())
      contentArray_.push_back(std::move(note));
  saveCache();
}

// Uses the same test as ApiRoutine() above: no page, 0 or a negative one. Change both together, or
// the two will disagree on when the list starts again.
bool NoteListModel::answersFirstPage(const ::ApiRoutine& routine) const {
  const plat::Value& page = routine.request()->dictParam()["pageIndex"];
  return page.isNull() || page.integerValue() <= 0;
}

// The parts are joined by commas: account, class name and, when target_ is set, the target.
std::string NoteListModel::getCacheKey() const {
  return lastLoginAccount() + "," + modelClassName() + (target_ ? "," + *target_ : "");
}

void NoteListModel::loadCache() {
  contentArray_ =
      appfw::ObjectStore::readList<EntityNoteList3>(getCacheKey()).value_or(decltype(contentArray_){});
}

void NoteListModel::saveCache() {
  ZXU_LOG_IF_UNWRITTEN(appfw::ObjectStore::saveList(getCacheKey(), contentArray_));
}

// Cancels a running request of the same answer class before sending, so a second write replaces
// the first instead of running beside it. Parameters with a null value are left out of the
// request.
void NoteWriteModel::sendWrite(const std::string& path,
                               const std::vector<std::pair<std::string, plat::Value>>& params) {
  ::ApiRoutine::cancel_ByClassName(entityClassLevel1());
  auto routine = ::ApiRoutine::create(shared_from_this());
  for (const auto& [name, value] : params)
    if (!value.isNull()) routine->request()->addParam(value, name);
  routine->send_url(path, entityClassLevel1());
}

void DeleteModel::deleteData(const plat::Value& noteId) {
  sendWrite(notePath(currentTarget(), "/note/delete"), {{"noteId", noteId}});
}

bool EditNoteModel::editData(const plat::Value& noteId, const std::string& content,
                             const std::string& CourseId) {
  // The course id lands in the signed path: only a plain id may go there.
  if (!QAPath::isDecimalId(CourseId) ||
      TextLimit::refused(shared_from_this(), content, TextLimit::Kind::Note, entityClassLevel1()))
    return false;
  sendWrite(notePath(currentTarget(), "/" + CourseId + "/note/edit"),
            {{"noteId", noteId}, {"content", plat::Value(content)}});
  // True means only that the request was sent; the service's verdict arrives later as the answer.
  // False means nothing was sent and no running write was cancelled.
  return true;
}

bool ModelAdd::AddData(const plat::Value& catalogId, const std::string& content, const std::string& CourseId,
                       const std::optional<std::string>& inTargetId) {
  if (!QAPath::isDecimalId(CourseId) ||
      TextLimit::refused(shared_from_this(), content, TextLimit::Kind::Note, entityClassLevel1()))
    return false;
  // No target or "0" selects the current study target. Any other text goes through integerValue()
  // and back, so "7" gives "7" and only a decimal number can reach the path.
  const std::string target = inTargetId && *inTargetId != "0"
                                 ? std::to_string(plat::Value(*inTargetId).integerValue())
                                 : currentTarget();
  sendWrite(notePath(target, "/" + CourseId + "/note/create"),
            {{"catalogId", catalogId}, {"content", plat::Value(content)}});
  return true;
}
