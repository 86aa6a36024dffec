#pragma once
// The content service's REST access objects: each names its address template on the API
// address ("<API base>/v0.1"). Placeholders are bound from the call's address parameters, each
// value percent-encoded; a query pair whose placeholder gets no value is left out. While the API
// base is blank a template is empty and the call fails before anything is sent.

#include <string>

#include "rest/VXRRestDao.h"

class CSBaseDao : public VXRRestDao {
 public:
  std::string className() const override { return "CSBaseDao"; }

 protected:
  static std::string apiTemplate(const char* suffix);
};

// create
class CSCreateDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries?session=${session}";
  std::string className() const override { return "CSCreateDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// edit
class CSEditDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}?session=${session}";
  std::string className() const override { return "CSEditDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// get
class CSGetDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}?session=${session}";
  std::string className() const override { return "CSGetDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// delete
class CSDeleteDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}?session=${session}";
  std::string className() const override { return "CSDeleteDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// capacity
class CSGetCapacityDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}/actions/capacity?session=${session}";
  std::string className() const override { return "CSGetCapacityDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// multiple get
class CSMultiGetDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries?session=${session}&$orderby=${orderby}";
  std::string className() const override { return "CSMultiGetDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// list
class CSListDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate =
      "/dentries?path=${path}&dentryId=${dentryId}&$filter=${filter}&$orderby=${orderby}&$limit=${limit}&"
      "session=${session}";
  std::string className() const override { return "CSListDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// move
class CSMoveDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}/actions/move?session=${session}";
  std::string className() const override { return "CSMoveDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// multiple move
class CSMultiMoveDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/actions/move?session=${session}";
  std::string className() const override { return "CSMultiMoveDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// multiple delete
class CSMultiDeleteDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/actions/delete?session=${session}";
  std::string className() const override { return "CSMultiDeleteDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// add hits
class CSAddHitsDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}/actions/hits";
  std::string className() const override { return "CSAddHitsDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// add hits to several entries
class CSAddMultiHitsDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/actions/hits";
  std::string className() const override { return "CSAddMultiHitsDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// share, unshare
class CSShareDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/${dentryId}/actions/${action}?session=${session}";
  std::string className() const override { return "CSShareDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// read a share, check its password
class CSGetShareDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/share?dentryId=${dentryId}";
  std::string className() const override { return "CSGetShareDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// quick upload
class CSQuickUploadDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/actions/quick?session=${session}";
  std::string className() const override { return "CSQuickUploadDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// upload status
class CSUploadStatusDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate =
      "/upload/actions/"
      "status?session=${session}&path=${path}&parentId=${parentId}&name=${name}&chunks=${chunks}";
  std::string className() const override { return "CSUploadStatusDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// pack
class CSPackDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/dentries/actions/pack?session=${session}&rename=${uuid}";
  std::string className() const override { return "CSPackDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// recycle-bin list
class CSRecycleListDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate =
      "/recycle?path=${path}&dentryId=${dentryId}&$filter=${filter}&$orderby=${orderby}&$limit=${limit}&"
      "session=${session}";
  std::string className() const override { return "CSRecycleListDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};

// recycle-bin actions
class CSRecycleActionDao : public CSBaseDao {
 public:
  static constexpr const char* kTemplate = "/recycle/actions/${action}?session=${session}";
  std::string className() const override { return "CSRecycleActionDao"; }
  std::string resourceURI() const override { return apiTemplate(kTemplate); }
};
