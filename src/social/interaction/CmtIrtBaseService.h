#pragma once
// The base of the four interaction services, and what their protocols share: the blocks of
// every operation (both run on the main queue; for a request exactly one runs, once) and the
// signed-in user the "to me" and "by me" lists are asked for.

#include <cstdint>
#include <functional>

#include "platform/base/Error.h"
#include "platform/base/Object.h"

namespace cmtirt {
template <class M>
using Success = std::function<void(const M& result)>;
using Failure = std::function<void(const plat::Error& error)>;

// The signed-in user's uid; 0 when nobody is signed in.
std::uint64_t currentUid();
}  // namespace cmtirt

class CmtIrtBaseService : public plat::Object {
 public:
  std::string className() const override { return "CmtIrtBaseService"; }
};
