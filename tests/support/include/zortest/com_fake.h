// What every COM fake of the tests shares, so each fake holds only its own
// behaviour.
// - FakeObjectRoot<T>: the root of an ATL-shaped fake (CComObject<T>):
//   multi-threaded, the free-threaded marshaler aggregated from
//   FinalConstruct (list COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
//   in the COM map) and let go at FinalRelease, which it records for the
//   connection points' IsFinalReleased.
// - UnknownFake<I>: a hand-written object implementing I: one atomic
//   reference count, QueryInterface answering IUnknown and the interface ids
//   it was given with I. One the test owns (on its stack or in its fixture)
//   counts only the references others hold and is never deleted by Release;
//   one it gives away starts with its creator's reference and deletes itself
//   at the last Release.
// - DispatchFake<I>: an UnknownFake<I> of a dispatch interface, without type
//   information; Invoke is the fake's own.
#pragma once
#include <atomic>
#include <initializer_list>
#include <vector>

#include "com/atlcom.h"

namespace zortest {

template <class T>
class FakeObjectRoot : public CComObjectRootEx<CComMultiThreadModel> {
 public:
  HRESULT FinalConstruct() {
    return CoCreateFreeThreadedMarshaler(static_cast<T*>(this)->GetControllingUnknown(), &m_pFTM);
  }
  void FinalRelease() {
    finalReleased = true;
    if (m_pFTM) m_pFTM->Release();
    m_pFTM = nullptr;
  }
  BOOL IsFinalReleased() const { return finalReleased.load(); }

  std::atomic<bool> finalReleased{false};
  IUnknown* m_pFTM = nullptr;
};

enum class FakeLife { kOwnedByTest, kDeletesItself };

template <class I>
class UnknownFake : public I {
 public:
  UnknownFake(FakeLife life, std::initializer_list<IID> answers)
      : refs(life == FakeLife::kDeletesItself ? 1 : 0), m_life(life), m_answers(answers) {}
  virtual ~UnknownFake() = default;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (!Answers(riid)) {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    *ppv = static_cast<I*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    const ULONG n = --refs;
    if (n == 0 && m_life == FakeLife::kDeletesItself) delete this;
    return n;
  }

  std::atomic<ULONG> refs;

 protected:
  // IUnknown and the interface ids given at construction.
  virtual bool Answers(REFIID riid) const {
    if (riid == IID_IUnknown) return true;
    for (const IID& iid : m_answers)
      if (riid == iid) return true;
    return false;
  }

 private:
  const FakeLife m_life;
  const std::vector<IID> m_answers;
};

template <class I>
class DispatchFake : public UnknownFake<I> {
 public:
  DispatchFake(FakeLife life, std::initializer_list<IID> answers) : UnknownFake<I>(life, answers) {}

  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

}  // namespace zortest
