#include "contentservice/CSInode.h"

#include "contentservice/CSModelFields.h"

namespace {

const ZXUFieldTable<CSInode>& fields() {
  using I = CSInode;
  using zxu_field::Number;
  static const auto table = ZXUFieldTable<I>("CSInode")
                                .field("inode_id", &I::inodeId)
                                .field("md5", &I::md5)
                                .field("size", &I::size, Number{})
                                .field("mime", &I::mime)
                                .field("ext", &I::ext)
                                .field("meta", &I::meta, zxu_field::Dictionary{})
                                .field("links", &I::links, Number{})
                                .field("ip", &I::ip)
                                .field("create_at", &I::createAt, Number{});
  return table;
}

}  // namespace

std::optional<CSInode> CSInode::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  CSInode inode;
  if (!cs_model::read(fields(), json, inode, error)) return std::nullopt;
  return inode;
}

plat::Value CSInode::JSONDictionary() const {
  return fields().write(*this);
}
