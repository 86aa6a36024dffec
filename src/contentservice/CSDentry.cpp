#include "contentservice/CSDentry.h"

#include <charconv>

#include "contentservice/CSModelFields.h"

namespace {

// "type": a number becomes its decimal text, any other value passes unchanged.
bool readType(cs_model::Reader& read, std::string& out) {
  const plat::Value& value = read.raw("type");
  if (value.isNumber() && !value.isBool()) {
    out = value.stringValue();
    return true;
  }
  return read.text("type", out);
}

// Writing: numeric text becomes a number again, other text passes unchanged.
plat::Value writeType(const std::string& type) {
  long long number = 0;
  const auto [end, ec] = std::from_chars(type.data(), type.data() + type.size(), number);
  if (!type.empty() && ec == std::errc() && end == type.data() + type.size()) return plat::Value(number);
  return plat::Value(type);
}

}  // namespace

std::shared_ptr<CSDentry> CSDentry::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  if (!json.isDictionary()) {
    plat::setError(error, plat::Error::withDescription(cs_model::kErrorDomain, cs_model::kErrorInvalidMember,
                                                       "CSDentry: not a dictionary"));
    return nullptr;
  }
  auto entry = std::make_shared<CSDentry>();
  cs_model::Reader read(json, "CSDentry");
  read.text("dentry_id", entry->dentryId) && read.text("service_id", entry->serviceId) &&
      read.text("parent_id", entry->parentId) && read.text("path", entry->path) &&
      readType(read, entry->type) && read.text("inode_id", entry->inodeId) &&
      read.text("name", entry->name) && read.text("other_name", entry->otherName) &&
      read.dictionary("info", entry->info) && read.u32("scope", entry->scope) &&
      read.u64("uid", entry->uid) && read.u32("hits", entry->hits) &&
      read.u64("create_at", entry->createAt) && read.u64("update_at", entry->updateAt) &&
      read.u64("expire_at", entry->expireAt) && read.u32("flag", entry->flag);
  if (!read.ok()) {
    plat::setError(error, read.error());
    return nullptr;
  }
  const plat::Value& inode = json["inode"];
  if (!inode.isNull()) {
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
  plat::Value json = plat::Value::dictionary({{"dentry_id", dentryId},
                                              {"service_id", serviceId},
                                              {"parent_id", parentId},
                                              {"path", path},
                                              {"type", writeType(type)},
                                              {"inode_id", inodeId},
                                              {"name", name},
                                              {"other_name", otherName},
                                              {"info", info},
                                              {"scope", scope},
                                              {"uid", uid},
                                              {"hits", hits},
                                              {"create_at", createAt},
                                              {"update_at", updateAt},
                                              {"expire_at", expireAt},
                                              {"flag", flag}});
  json["inode"] = inode ? inode->JSONDictionary() : plat::Value();
  return json;
}

ModelClassPtr CSDentry::modelClass() {
  static const ModelClassPtr model = ModelClass::of<CSDentry>("CSDentry");
  return model;
}

std::shared_ptr<CSDentry> CSDentry::copy() const {
  auto other = std::make_shared<CSDentry>();
  other->dentryId = dentryId;
  other->serviceId = serviceId;
  other->parentId = parentId;
  other->path = path;
  other->type = type;
  other->inodeId = inodeId;
  other->name = name;
  other->otherName = otherName;
  other->info = info;
  other->scope = scope;
  other->uid = uid;
  other->hits = hits;
  other->createAt = createAt;
  other->updateAt = updateAt;
  other->expireAt = expireAt;
  other->flag = flag;
  other->inode = inode;
  return other;
}

bool CSDentry::isEqual(const CSDentry& other) const {
  return dentryId == other.dentryId && serviceId == other.serviceId && parentId == other.parentId &&
         path == other.path && type == other.type && inodeId == other.inodeId && name == other.name &&
         otherName == other.otherName && info == other.info && scope == other.scope && uid == other.uid &&
         hits == other.hits && createAt == other.createAt && updateAt == other.updateAt &&
         expireAt == other.expireAt && flag == other.flag && inode == other.inode;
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
