#include "contentservice/CSInode.h"

#include "contentservice/CSModelFields.h"

std::optional<CSInode> CSInode::fromJSONDictionary(const plat::Value& json, plat::Error* error) {
  if (!json.isDictionary()) {
    plat::setError(error, plat::Error::withDescription(cs_model::kErrorDomain, cs_model::kErrorInvalidMember,
                                                       "CSInode: not a dictionary"));
    return std::nullopt;
  }
  CSInode inode;
  cs_model::Reader read(json, "CSInode");
  read.text("inode_id", inode.inodeId) && read.text("md5", inode.md5) && read.u64("size", inode.size) &&
      read.text("mime", inode.mime) && read.text("ext", inode.ext) && read.dictionary("meta", inode.meta) &&
      read.u32("links", inode.links) && read.text("ip", inode.ip) && read.u64("create_at", inode.createAt);
  if (!read.ok()) {
    plat::setError(error, read.error());
    return std::nullopt;
  }
  return inode;
}

plat::Value CSInode::JSONDictionary() const {
  return plat::Value::dictionary({{"inode_id", inodeId},
                                  {"md5", md5},
                                  {"size", size},
                                  {"mime", mime},
                                  {"ext", ext},
                                  {"meta", meta},
                                  {"links", links},
                                  {"ip", ip},
                                  {"create_at", createAt}});
}
