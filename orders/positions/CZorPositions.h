// CZorPositions: the positions of every account of the user (coclass
// ZorPositions), in the order they were created, one reference held on
// each. The order client creates it at final construction, installs it as
// its trading state's positions and hands it out as Positions. Update runs
// on the order module's queue thread (position messages, and the executions
// of omnibus accounts); EmptyMap wherever the connection is torn down; the
// COM members on any thread (free-threaded: a marshaler of its own). The
// object's lock (LockItems) guards the list and is taken before a
// position's lock; no event is fired while it is held.
#pragma once
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "CZorPosition.h"
#include "TradingState.h"
#include "com/atlcom.h"
#include "com/marshal.h"
#include "idl/zororders.h"

class CZorOrderClient;

class CZorPositions : public CComObjectRootEx<CComMultiThreadModel>,
                      public IDispatchImpl<IZorPositions>,
                      public IZorPositionsPriv,
                      public ITradingPositions {
 public:
  CZorPositions();
  ~CZorPositions();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  BEGIN_COM_MAP(CZorPositions)
  COM_INTERFACE_ENTRY(IZorPositions)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  COM_INTERFACE_ENTRY(IZorPositionsPriv)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The order client whose accounts the messages name and whose events
  // report the changes (not counted: it owns the collection). Before
  // messages flow.
  void SetOrderClient(CZorOrderClient* client) { m_pClient = client; }

  // ITradingPositions (queue thread; EmptyMap any thread)
  void Update(const ZORMessage& msg) override;
  void EmptyMap() override;

  // The account's position in exactly that symbol, with a reference added;
  // null when there is none.
  CComPtr<CZorPosition> FindPosition(IZorAccount* account, std::string_view symbol);
  // True when a sorts before b for closing: by symbol, and for one symbol by
  // the account part of the account numbers (as texts).
  static bool ComparePositionsBySymbolAccount(CZorPosition* a, CZorPosition* b);

  // True while Close (IZorPositionsPriv) runs on some thread.
  bool IsCloseInProgress() const { return m_bClosing.load(); }

  // IZorPositions
  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, IZorPosition** position) override;
  HRESULT get_OpenCount(LONG* count) override;
  HRESULT Find(IZorAccount* account, BSTR symbol, IZorPosition** position) override;
  HRESULT CloseAll(IZorAccount* account) override;
  HRESULT get__NewEnum(IUnknown** enumerator) override;
  HRESULT LockItems() override;
  HRESULT UnlockItems() override;

  // IZorPositionsPriv
  HRESULT Close(SAFEARRAY* items) override;

 private:
  IUnknown* m_pFTM = nullptr;
  CZorOrderClient* m_pClient = nullptr;
  std::vector<CComObject<CZorPosition>*> m_positions;  // the object's lock
  std::atomic<LONG> m_count{0};                        // m_positions.size(), read without the lock
  std::atomic<bool> m_bClosing{false};                 // the close-in-progress flag
};
