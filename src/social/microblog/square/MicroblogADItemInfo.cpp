/*
 * Converts one advertisement from the service's model to the app's own, and to and from the
 * dictionary form that is cached; the two dictionary methods must use the same keys, or a field is
 * lost on the way back.
 */
#include "social/microblog/square/MicroblogADItemInfo.h"

#include "social/me/sdk/MeModels.h"
#include "social/microblog/square/MicroblogADDictionary.h"

using microblog_ad_dictionary::setText;
using microblog_ad_dictionary::text;

MicroblogADItemInfo::MicroblogADItemInfo(const MeAdItemInfo& info)
    : adDentryId(info.adDentryId),
      cmpAddress(info.cmpAddress),
      webAddress(info.webAddress),
      desc(info.desc),
      weight(info.weight),
      addtion(info.addtion) {}

plat::Value MicroblogADItemInfo::dictionaryWithItemInfo(const MicroblogADItemInfo& info) {
  plat::Value dictionary = plat::Value::dictionary();
  // Blank texts leave no key: an item with only the picture id "a1" is stored as dentry_id "a1"
  // and weight 0, and the missing texts read back as empty.
  setText(dictionary, "dentry_id", info.adDentryId);
  setText(dictionary, "cmp", info.cmpAddress);
  setText(dictionary, "url", info.webAddress);
  setText(dictionary, "description", info.desc);
  setText(dictionary, "addtion", info.addtion);
  dictionary.set("weight", static_cast<long long>(info.weight));
  return dictionary;
}

MicroblogADItemInfo MicroblogADItemInfo::itemInfoWithDictionary(const plat::Value& dictionary) {
  MicroblogADItemInfo info;
  // Returns the default item, with empty texts and weight 0.
  if (!dictionary.isDictionary()) return info;
  info.adDentryId = text(dictionary, "dentry_id");
  info.cmpAddress = text(dictionary, "cmp");
  info.webAddress = text(dictionary, "url");
  info.desc = text(dictionary, "description");
  info.addtion = text(dictionary, "addtion");
  info.weight = dictionary["weight"].integerValue();
  return info;
}
