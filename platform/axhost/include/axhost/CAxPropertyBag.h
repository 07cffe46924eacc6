// CAxPropertyBag: what our container keeps of a control's properties: named
// texts in the order first written (a value written is kept as its text, a
// boolean as "True" or "False"), read back converted to the type the control
// asks for. Its COM references do not own it: the owner keeps it while a
// control reads or writes it (one Load or Save). One thread at a time.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "com/persist.h"

class ZOR_PLATFORM_API CAxPropertyBag final : public IPropertyBag {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  CAxPropertyBag() = default;
  explicit CAxPropertyBag(Values values) : m_values(std::move(values)) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) override;
  HRESULT Write(LPCOLESTR pszPropName, VARIANT* pVar) override;

  const Values& GetValues() const { return m_values; }
  // The text of a name; null when the bag does not hold it.
  const std::string* Find(const std::string& name) const;
  void Set(const std::string& name, const std::string& text);

 private:
  Values m_values;
};
