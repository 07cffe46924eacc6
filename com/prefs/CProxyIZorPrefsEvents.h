// CProxyIZorPrefsEvents<T>: fires the preferences object's IZorPrefsEvents
// to every advised sink, synchronously on the calling thread and in
// connection order, through the multi-apartment connection point. Callers
// fire only after leaving T's object lock, so a sink may call back into T
// from any thread. Nothing is fired once T's final release has begun. Each
// event's arguments are those of its description in idl/.
#pragma once
#include "CEventProxyMT.h"
#include "idl/zorcom_settings.h"

template <class T>
class CProxyIZorPrefsEvents : public CEventProxyMT<T, &DIID_IZorPrefsEvents, &kDispIZorPrefsEvents> {
 public:
  void Fire_OnPrefsChanged() { this->template Fire<DISPID_Prefs_OnPrefsChanged>(); }
  void Fire_OnWatchlistRemoved(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnWatchlistRemoved>(name); }
  void Fire_OnWatchlistAdded(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnWatchlistAdded>(name); }
  void Fire_OnWatchlistRenamed(const wchar_t* oldName, const wchar_t* newName) {
    this->template Fire<DISPID_Prefs_OnWatchlistRenamed>(oldName, newName);
  }
  void Fire_OnBasketRemoved(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnBasketRemoved>(name); }
  void Fire_OnBasketAdded(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnBasketAdded>(name); }
  void Fire_OnBasketRenamed(const wchar_t* oldName, const wchar_t* newName) {
    this->template Fire<DISPID_Prefs_OnBasketRenamed>(oldName, newName);
  }
  void Fire_OnFXBoardRemoved(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnFXBoardRemoved>(name); }
  void Fire_OnFXBoardAdded(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnFXBoardAdded>(name); }
  void Fire_OnFXBoardRenamed(const wchar_t* oldName, const wchar_t* newName) {
    this->template Fire<DISPID_Prefs_OnFXBoardRenamed>(oldName, newName);
  }
  void Fire_OnChartRemoved(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnChartRemoved>(name); }
  void Fire_OnChartAdded(const wchar_t* name) { this->template Fire<DISPID_Prefs_OnChartAdded>(name); }
  void Fire_OnChartRenamed(const wchar_t* oldName, const wchar_t* newName) {
    this->template Fire<DISPID_Prefs_OnChartRenamed>(oldName, newName);
  }
};
