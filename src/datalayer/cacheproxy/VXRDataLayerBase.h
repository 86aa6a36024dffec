#pragma once
// A set of named data sources with one argument binding for all of them, read in one of three
// ways: through a listener (each data source calls it back from wherever it works), with a
// ready block (run once on the main queue after every data source of the call has its page), or
// synchronously (name -> result).
//
//   auto layer = VXRDataLayerBase::create();
//   layer->addDataSource("base", define);          // a definition, see VXRDataSourceFactory
//   layer->bindArguments(plat::Value::dictionary({{"filter", "open"}}));
//   layer->retrieveDataAsyncFromBaseWithReadyBlock([layer] { use(layer->dataSourceForName("base")); });
//
// Configure a layer (add data sources, bind) before retrieving from it and leave it alone while
// a retrieval runs: only the ready-block retrieval is locked. The map has no particular order.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "datalayer/VXRDataSourceBase.h"
#include "datalayer/VXRIDataLayer.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"

class VXRListMapResult;

class VXRDataLayerBase : public plat::Object, public VXRIDataLayer {
 public:
  using DataSourcePtr = std::shared_ptr<VXRDataSourceBase>;
  using ReadyBlock = std::function<void()>;
  using DataSourceMap = std::map<std::string, DataSourcePtr>;

  // Brings the cache database's tables up to date first (see VXRDataLayerManager).
  VXRDataLayerBase();
  ~VXRDataLayerBase() override;
  static std::shared_ptr<VXRDataLayerBase> create() { return std::make_shared<VXRDataLayerBase>(); }
  std::string className() const override { return "VXRDataLayerBase"; }

  // The row at the index of a result as a one-row layer, under the name ("base" when empty);
  // nullptr when the index holds no row.
  static std::shared_ptr<VXRDataLayerBase> dataLayerAtIndex(VXRListMapResult& result, std::int64_t index,
                                                            const std::string& name = {});

  // --- Data sources
  // Builds the definition and stores it under the name (replacing); nothing for an empty name.
  // A definition that builds nothing is logged ("invalid datasource define") and not stored.
  void addDataSource(const std::string& name, const plat::Value& define);
  // Each entry of a dictionary, name -> definition; anything else is ignored.
  void addDataSourceList(const plat::Value& defines);
  // Stores the data source under the name (replacing) when both are given.
  void setDataSource(DataSourcePtr dataSource, const std::string& name);
  void addDataSource(DataSourcePtr dataSource, const std::string& name) {
    setDataSource(std::move(dataSource), name);
  }
  // nullptr for an empty or unknown name.
  DataSourcePtr dataSourceForName(const std::string& name) const;
  const DataSourceMap& dataSourceList() const { return datasourceList_; }
  // A hook for subclasses.
  virtual void makeDataSource(const plat::Value& /*anything*/) {}

  // --- Arguments: handed to every data source; later values for a name replace earlier ones.
  void bindArguments(const plat::Value& arguments) override;

  // --- Retrieval
  // Every data source with a fresh listener that carries the caller's three callbacks (the
  // layer-wide allDone is not called).
  void retrieveDataWithListener(const std::shared_ptr<VXRDataSourceListener>& listener, bool forceRequest);
  void retrieveDataInDataSources(const std::vector<DataSourcePtr>& /*sources*/,
                                 const std::shared_ptr<VXRDataSourceListener>& /*listener*/,
                                 bool /*forceRequest*/) {}
  // Name -> result of every data source that answered; every data source writes the same error
  // slot, so the last error stays. Never missing, possibly empty.
  std::map<std::string, std::shared_ptr<VXRListMapResult>> retrieveDataIsForceRequest(
      bool forceRequest, plat::Error* error = nullptr);
  // The next page of each given data source; the block runs once on the main queue after all of
  // them have completed (unless isCancel is on by then). A later call replaces the block.
  void retrieveDataAsync(const std::vector<DataSourcePtr>& sources, ReadyBlock readyBlock);
  void retrieveDataAsyncWithReadyBlock(ReadyBlock readyBlock);
  // Over the data source named "base" alone; nothing at all when there is none.
  void retrieveDataAsyncFromBaseWithReadyBlock(ReadyBlock readyBlock);
  // One data source of a ready-block retrieval has its page.
  void dataReady(const DataSourcePtr& dataSource);

  void cancel();
  void reset();
  // The cached tick of the first data source's cache proxy after binding the arguments into all
  // data sources; nothing when that data source has no cache proxy.
  std::optional<std::string> tickWithParam(const plat::Value& arguments);

  // --- Fields of the named data source's result (cursor put on its first row when before it)
  std::string nameForField(const std::string& field, const std::string& category) override;
  std::string valueForField(const std::string& field, const std::string& category) override;
  plat::Value pathForField(const std::string& field, const std::string& category) override;

  bool isCancel() const { return isCancel_; }
  // Only callers set it: cancel() leaves it alone.
  void setIsCancel(bool cancel) { isCancel_ = cancel; }
  ReadyBlock dataReadyBlock() const;

  // --- Page scripts: "dataSourceForName:" (a name) and "addDataSource" ([data source, name]).
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  std::shared_ptr<VXRDataLayerBase> self() {
    return std::static_pointer_cast<VXRDataLayerBase>(shared_from_this());
  }
  std::shared_ptr<VXRListMapResult> fixedResult(const std::string& category) const;
  plat::Value jsDataSourceForName(const plat::Value& caller, const plat::Value& param);
  plat::Value jsAddDataSource(const plat::Value& caller, const plat::Value& param);

  DataSourceMap datasourceList_;
  mutable std::recursive_mutex asyncLocker_;
  std::vector<DataSourcePtr> processingDataSource_;
  ReadyBlock dataReadyBlock_;
  std::atomic<bool> isCancel_ = false;
};
