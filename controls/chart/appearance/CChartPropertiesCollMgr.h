// CChartPropertiesCollMgr: the front of the process's template collection:
// the one manager (Inst) and collection, the makers of new templates (the
// next template id; a copy of the document's current span, or of its
// initial tick span for "Default"), and the proposals of unused names
// ("Chart1", "Chart2", ...). Static state of the chart's UI thread, shared
// by every chart of the process, not locked; the chart registry clears the
// collection when the last chart goes.
#pragma once
#include <string>

#include "CChartPropertiesColl.h"

class CChartPropertiesCollMgr {
 public:
  // Made on first use, with the collection.
  static CMatPtr<CChartPropertiesCollMgr> Inst();

  // Not added to the collection; the name stays empty.
  static CMatPtr<CChartProperties> CreateProperties(CChartAppearanceDocument* document);
  // Named "Default"; not added to the collection.
  static CMatPtr<CChartProperties> CreateDefaultProperties(CChartAppearanceDocument* document);

  // The collection's own operations (after Inst made it).
  static void AddProperties(CMatPtr<CChartProperties> properties);
  static BOOL GetProperties(int id, CMatPtr<CChartProperties>* out);
  static BOOL GetProperties(const char* name, CMatPtr<CChartProperties>* out);
  static void RemoveProperties(int id);
  static CZorIterator<CChartPropertiesColl::Order> GetIterator();
  static void Clear();

  static BOOL IsNameUsed(const char* name);
  static BOOL IsDefaultPropertiesPresent();
  static BOOL GetDefaultProperties(CMatPtr<CChartProperties>* out);
  // A name no template has: the last proposal while it is still unused,
  // else the next "Chart<n>"; FALSE (out untouched) after 10000 names in use.
  static BOOL GetNextName(std::string* out);

 private:
  // Makes the collection and has the chart registry clear it as the last
  // chart goes.
  CChartPropertiesCollMgr();
  static void GetPropertiesColl(CMatPtr<CChartPropertiesColl>* out);
  static void ClearAfterLastChart();

  static CMatPtr<CChartPropertiesCollMgr> m_spInstance;
  static CMatPtr<CChartPropertiesColl> m_spPropsColl;
  static std::string m_sLastNameCreated;
  static int m_nNextNameID;
};
