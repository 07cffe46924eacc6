// CZorHotKeys: the user's hot-key table, one object per session manager,
// which makes it at its start, loads it at each login (after the
// preferences) and saves it when the preference sheet changed it; hosts
// reach it through IZorComMgrPriv::HotKeys and report bound keystrokes to
// ProcessHotKey. Free-threaded: any thread calls it. The object lock guards
// the table, the loaded flag and the session link; ProcessHotKey holds it
// only to copy the key's record, never while it waits for a quote or
// calls the order client.
#pragma once
#include <string>

#include "CHotKey.h"
#include "com/atlcom.h"
#include "idl/zorcom.h"

class CZorComMgr;
class CExtensibleMarkupLanguageDocument;

class CZorHotKeys : public IDispatchImpl<IZorHotKeys>, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  CZorHotKeys();
  ~CZorHotKeys();

  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorHotKeys)
  COM_INTERFACE_ENTRY(IZorHotKeys)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The session manager that made this object, named after making it and
  // detached (null) as its final release begins. Without one the table has
  // no server copy and its file no user name.
  void SetSession(CZorComMgr* session);

  // IZorHotKeys (vtable order).
  HRESULT ProcessHotKey(LONG keyCode, IZorAccount* account, BSTR symbol, BSTR other,
                        VARIANT_BOOL* dispatched) override;
  HRESULT GetKeyCodeArray(SAFEARRAY** codes) override;
  HRESULT Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) override;

  // Replaces the table with a copy of keys when they differ; TRUE then.
  BOOL UpdateMap(const CKeyMap& keys);
  // A copy of the table, as the keys page starts from.
  CKeyMap CopyMap();

  // The per-user file ("<user>-ZorHotKeys.xml") and the older shared one.
  static constexpr char kLegacyFile[] = "ZorHotKeys.xml";
  std::string GetUserFile();

 private:
  // Under the lock.
  BOOL Load();
  BOOL Save();
  // The session, entered as a client call so that it stays until Leave; null without one.
  CZorComMgr* EnterSession();

  IUnknown* m_pFTM = nullptr;        // FinalConstruct to FinalRelease
  CZorComMgr* m_pSession = nullptr;  // the lock
  CKeyMap m_map;                     // the lock
  bool m_bLoaded = false;            // the lock: a save may write the stored tables
};
