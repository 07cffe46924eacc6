// CPrefsSink2<T>: receives the preferences object's IZorPrefsEvents (sink
// id 1001) and forwards them to T's PrefsEvents handlers, which do nothing
// unless the owner overrides them. Every argument is a list's name (BSTR).
// Called on the delivering thread.
#pragma once
#include "CZorDispEventSimpleImpl.h"
#include "idl/zorcom_settings.h"

// Turns preference change events into virtual calls on an owner object. The sink map picks a
// forwarder by dispatch id, and the forwarder passes its arguments unchanged through H() to the
// owner's override. Watchlists, baskets, FX boards and charts each have the same three events:
// removed, added and renamed. No interface arguments occur, so the QIDISPATCH map is empty.
class PrefsEvents {
 public:
  virtual void Prefs_OnPrefsChanged() {}
  // By the Automation rules the string belongs to the caller: an owner that needs the name later
  // copies it, and does not free it.
  virtual void Prefs_OnWatchlistRemoved(BSTR) {}
  virtual void Prefs_OnWatchlistAdded(BSTR) {}
  // The old name comes first and the new one second, as in the other rename handlers; both are
  // BSTR, so the compiler would not notice a swap.
  virtual void Prefs_OnWatchlistRenamed(BSTR, BSTR) {}
  virtual void Prefs_OnBasketRemoved(BSTR) {}
  virtual void Prefs_OnBasketAdded(BSTR) {}
  virtual void Prefs_OnBasketRenamed(BSTR, BSTR) {}
  virtual void Prefs_OnFXBoardRemoved(BSTR) {}
  virtual void Prefs_OnFXBoardAdded(BSTR) {}
  virtual void Prefs_OnFXBoardRenamed(BSTR, BSTR) {}
  virtual void Prefs_OnChartRemoved(BSTR) {}
  virtual void Prefs_OnChartAdded(BSTR) {}
  virtual void Prefs_OnChartRenamed(BSTR, BSTR) {}

 protected:
  // Not virtual, and protected so that nobody deletes an owner through a PrefsEvents pointer.
  ~PrefsEvents() = default;
};

// The id 1001 appears in the base class and again in every map entry, and has to be the same in
// all of them. CHistSink uses the same number but listens to a different event interface.
template <class T>
class CPrefsSink2 : public CZorDispEventSimpleImpl<1001, CPrefsSink2<T>, &DIID_IZorPrefsEvents> {
 public:
  // Keeps the bare owner pointer, so the owner must outlive the delivery of events.
  CPrefsSink2(T* owner, BOOL useFreeThreadedMarshaler)
      : CZorDispEventSimpleImpl<1001, CPrefsSink2<T>, &DIID_IZorPrefsEvents>(useFreeThreadedMarshaler),
        m_pOwner(owner) {}

  // Has the same name as the owner's function, but calls it on the owner through H(), not on
  // itself, so there is no recursion.
  void Prefs_OnPrefsChanged() { H()->Prefs_OnPrefsChanged(); }
  void Prefs_OnWatchlistRemoved(BSTR name) { H()->Prefs_OnWatchlistRemoved(name); }
  void Prefs_OnWatchlistAdded(BSTR name) { H()->Prefs_OnWatchlistAdded(name); }
  void Prefs_OnWatchlistRenamed(BSTR oldName, BSTR newName) { H()->Prefs_OnWatchlistRenamed(oldName, newName); }
  void Prefs_OnBasketRemoved(BSTR name) { H()->Prefs_OnBasketRemoved(name); }
  void Prefs_OnBasketAdded(BSTR name) { H()->Prefs_OnBasketAdded(name); }
  void Prefs_OnBasketRenamed(BSTR oldName, BSTR newName) { H()->Prefs_OnBasketRenamed(oldName, newName); }
  void Prefs_OnFXBoardRemoved(BSTR name) { H()->Prefs_OnFXBoardRemoved(name); }
  void Prefs_OnFXBoardAdded(BSTR name) { H()->Prefs_OnFXBoardAdded(name); }
  void Prefs_OnFXBoardRenamed(BSTR oldName, BSTR newName) { H()->Prefs_OnFXBoardRenamed(oldName, newName); }
  void Prefs_OnChartRemoved(BSTR name) { H()->Prefs_OnChartRemoved(name); }
  void Prefs_OnChartAdded(BSTR name) { H()->Prefs_OnChartAdded(name); }
  void Prefs_OnChartRenamed(BSTR oldName, BSTR newName) { H()->Prefs_OnChartRenamed(oldName, newName); }

  // An event reaches its forwarder only through an entry here; a handler added above without one
  // would compile and stay silent.
  BEGIN_SINK_MAP(CPrefsSink2)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnPrefsChanged, Prefs_OnPrefsChanged)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnWatchlistRemoved, Prefs_OnWatchlistRemoved)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnWatchlistAdded, Prefs_OnWatchlistAdded)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnWatchlistRenamed, Prefs_OnWatchlistRenamed)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnBasketRemoved, Prefs_OnBasketRemoved)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnBasketAdded, Prefs_OnBasketAdded)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnBasketRenamed, Prefs_OnBasketRenamed)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnFXBoardRemoved, Prefs_OnFXBoardRemoved)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnFXBoardAdded, Prefs_OnFXBoardAdded)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnFXBoardRenamed, Prefs_OnFXBoardRenamed)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnChartRemoved, Prefs_OnChartRemoved)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnChartAdded, Prefs_OnChartAdded)
  SINK_ENTRY_DESC(1001, kDispIZorPrefsEvents, DISPID_Prefs_OnChartRenamed, Prefs_OnChartRenamed)
  END_SINK_MAP()

  BEGIN_QIDISPATCH_MAP()
  END_QIDISPATCH_MAP()

 private:
  // Converting to the base class gives access to the public handlers even where T overrides them
  // as private.
  PrefsEvents* H() { return m_pOwner; }
  // Not owned and not checked for null before use, so a valid owner is a precondition of the
  // constructor.
  T* m_pOwner;
};
