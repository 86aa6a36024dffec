/*
 * Maps an entry to and from its JSON dictionary through one field table, which also drives copying
 * and comparing, so those four operations agree on which plain members make up the record. The
 * nested inode stays outside the table, and each of the four handles it separately. A plain member
 * added to the class is therefore not read, written, copied or compared until it has a row in the
 * table.
 */
#include "contentservice/CSDentry.h"

#include "contentservice/CSModelFields.h"

namespace {

// "type" comes as the service's number (or text) and is kept as its decimal text.
const ZXUFieldTable<CSDentry>& fields() {
  using D = CSDentry;
  using zxu_field::Number;
  // Built on the first call and shared afterwards; C++ runs this initialisation once even when
  // several threads arrive together.
  static const auto table = ZXUFieldTable<D>("CSDentry")
                                .field("dentry_id", &D::dentryId)
                                .field("service_id", &D::serviceId)
                                .field("parent_id", &D::parentId)
                                .field("path", &D::path)
                                .field("type", &D::type, zxu_field::TextOrNumber{})
                                .field("inode_id", &D::inodeId)
                                .field("name", &D::name)
                                .field("other_name", &D::otherName)
                                .field("info", &D::info, zxu_field::Dictionary{})
                                .field("scope", &D::scope, Number{})
                                .field("uid", &D::uid, Number{})
                                .field("hits", &D::hits, Number{})
                                .field("create_at", &D::createAt, Number{})
                                .field("update_at", &D::updateAt, Number{})
                                .field("expire_at", &D::expireAt, Number{})
                                .field("flag", &D::flag, Number{});
  return table;
}

}  // namespace

std::shared_ptr<CSDentry> CSDentry::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  auto entry = std::make_shared<CSDentry>();
  if (!cs_model::read(fields(), json, *entry, error)) return nullptr;
  const plat::Value& inode = json["inode"];
  if (!inode.isNull()) {
    // A null inode is accepted and leaves the member empty, but one that fails to parse fails the
    // whole entry, with the inode's own error passed on.
    plat::Error inodeError;
    entry->inode = CSInode::fromJSONDictionary(inode, &inodeError);
    if (!entry->inode) {
      plat::setError(error, inodeError);
      return nullptr;
    }
  }
  return entry;
}

plat::Value CSDentry::JSONDictionary() const {
  plat::Value json = fields().write(*this);
  // The key is written even without an inode, as null, which fromJSONDictionary reads back as no
  // inode.
  json["inode"] = inode ? inode->JSONDictionary() : plat::Value();
  return json;
}

AnswerDeclaration CSDentry::modelClass() {
  static const AnswerDeclaration model = ModelClass::of<CSDentry>("CSDentry");
  return model;
}

std::shared_ptr<CSDentry> CSDentry::copy() const {
  auto other = std::make_shared<CSDentry>();
  fields().copy(*this, *other);
  // The optional holds its CSInode by value, so the copy gets an inode object of its own.
  other->inode = inode;
  return other;
}

bool CSDentry::isEqual(const CSDentry& other) const {
  // Two entries without an inode match here, while an entry with one never equals an entry without
  // one.
  return fields().equal(*this, other) && inode == other.inode;
}

bool operator==(const CSDentry& a, const CSDentry& b) {
  return a.isEqual(b);
}

std::string CSDentry::getExtStringFromType(std::int64_t type) {
  switch (type) {
    case 0:
      return "jpg";
    case 1:
      return "png";
    case 2:
      return "bmp";
    case 3:
      return "jpeg";
    case 4:
      return "gif";
    default:
      return {};
  }
}
