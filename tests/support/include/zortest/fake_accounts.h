// FakeAccounts: an order client's accounts collection of accounts known only
// by their keys, for tests of code that walks the accounts (Count, Item, the
// item lock). The test owns the collection and fills it before handing it
// out; the accounts it hands out hold their own references. It counts its
// item locks so that a test can see them paired. Read from any thread.
#pragma once
#include <zortest/interface_stubs.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "com/atlbstr.h"
#include "idl/zororders.h"

namespace zortest {

class FakeAccount : public InterfaceStub<IZorAccount> {
 public:
  explicit FakeAccount(std::string key)
      : InterfaceStub<IZorAccount>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorAccount}), m_key(std::move(key)) {}
  HRESULT get_SemiDelimited(BSTR* key) override {
    *key = CComBSTR(m_key).Detach();
    return S_OK;
  }
  HRESULT get_AcctType(LONG* type) override {
    *type = acctType;
    return S_OK;
  }
  HRESULT get_PermedForForex(VARIANT_BOOL* permed) override {
    *permed = permedForForex ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  LONG acctType = 0;
  bool permedForForex = false;

 private:
  const std::string m_key;
};

class FakeAccounts : public InterfaceStub<IZorAccounts> {
 public:
  FakeAccounts() : InterfaceStub<IZorAccounts>(FakeLife::kOwnedByTest, {IID_IDispatch, IID_IZorAccounts}) {}

  // Accounts "BANK;01;C<n>;A<n>" for n = 1 ... count, after those there are.
  void AddNumbered(int count) {
    for (int n = 1; n <= count; ++n) Add("BANK;01;C" + std::to_string(n) + ";A" + std::to_string(n));
  }
  FakeAccount& Add(std::string key) {
    m_accounts.push_back(std::make_unique<FakeAccount>(std::move(key)));
    return *m_accounts.back();
  }

  HRESULT get_Count(LONG* count) override {
    *count = static_cast<LONG>(m_accounts.size());
    return S_OK;
  }
  HRESULT get_Item(LONG index, IZorAccount** account) override {
    *account = nullptr;
    if (index < 0 || index >= static_cast<LONG>(m_accounts.size())) return E_INVALIDARG;
    FakeAccount* a = m_accounts[static_cast<size_t>(index)].get();
    a->AddRef();
    *account = a;
    return S_OK;
  }
  HRESULT LockItems() override {
    ++locks;
    return S_OK;
  }
  HRESULT UnlockItems() override {
    ++unlocks;
    return S_OK;
  }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  std::atomic<int> locks{0}, unlocks{0};

 private:
  std::vector<std::unique_ptr<FakeAccount>> m_accounts;
};

}  // namespace zortest
