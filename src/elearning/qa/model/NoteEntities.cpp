/*
 * Describes the answers of the note requests and decides when a create answer counts as refused.
 * The page of notes is nested by class name, from EntityNoteList1 through EntityNoteList2 to
 * EntityNoteList3. For a created note, validate(), invalidCode() and invalidMessage() each ask the
 * base class first and look into Data only when the base is satisfied, so code and message come
 * from the same source.
 */
#include "elearning/qa/model/NoteEntities.h"

#include "elearning/qa/model/QAEntityLists.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityNoteList3::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityNoteList3>("EntityNoteList3", &ActiveObject::activeClass(),
                                              {{"Id", PropertyKind::Number},
                                               {"CourseId", PropertyKind::Number},
                                               {"CatalogId", PropertyKind::Number},
                                               {"CatalogName", PropertyKind::Text},
                                               {"Content", PropertyKind::Text},
                                               {"CourseTitle", PropertyKind::Text},
                                               {"PubTime", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EntityNoteList2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityNoteList2>(
      "EntityNoteList2", &ActiveObject::activeClass(),
      {{"Items", PropertyKind::List, "EntityNoteList3"}, {"TotalCount", PropertyKind::Number}});
  return cls;
}

std::vector<std::shared_ptr<EntityNoteList3>> EntityNoteList2::Items() const {
  return qaListOf<EntityNoteList3>(value("Items"));
}

// Data is a Record here and is handed out as a plain value; NoteListModel builds the
// EntityNoteList2 from it with fromDictionaryAs.
const appfw::ActiveClass& EntityNoteList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityNoteList1>("EntityNoteList1", &ResponeActiveObject::activeClass(),
                                              {{"Data", PropertyKind::Record, "EntityNoteList2"}});
  return cls;
}

// Adds no property to those of QAWriteEntity; it differs from EntityEditNote in its class name.
const appfw::ActiveClass& EntityNoteDelete::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityNoteDelete>("EntityNoteDelete", &QAWriteEntity::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& EntityEditNote::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityEditNote>("EntityEditNote", &QAWriteEntity::activeClass(), {});
  return cls;
}

const appfw::ActiveClass& EntityAddNote2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAddNote2>(
      "EntityAddNote2", &ActiveObject::activeClass(), {{"NoteId", PropertyKind::Number}});
  return cls;
}

// Any leaves room for both shapes of Data: the list of a created note and the dictionary of a
// refusal.
const appfw::ActiveClass& EntityAddNote1::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EntityAddNote1>(
      "EntityAddNote1", &ResponeActiveObject::activeClass(), {{"Data", PropertyKind::Any}});
  return cls;
}

namespace {

// Returns a reference, so the null value has to be static to outlive the call. A list is not a
// dictionary and yields that null, which means no refusal. The result is valid only as long as
// data is.
const plat::Value& refusalCode(const plat::Value& data) {
  static const plat::Value none;
  return data.isDictionary() ? data["Code"] : none;
}

}  // namespace

// Data [{"NoteId": 9}] has no code and passes, and so does {"Code": 0}; {"Code": 5} makes the
// answer invalid, and invalidCode() then returns 5.
bool EntityAddNote1::validate() const {
  if (!ResponeActiveObject::validate()) return false;
  const plat::Value& code = refusalCode(Data());
  return code.isNull() || code.integerValue() == 0;
}

std::int64_t EntityAddNote1::invalidCode() const {
  if (!ResponeActiveObject::validate()) return ResponeActiveObject::invalidCode();
  return refusalCode(Data()).integerValue();
}

// Data may be a list here, so its kind is tested before "Message" is read; without a dictionary
// the message is empty.
std::string EntityAddNote1::invalidMessage() const {
  if (!ResponeActiveObject::validate()) return ResponeActiveObject::invalidMessage();
  return Data().isDictionary() ? Data()["Message"].stringValue() : std::string();
}
