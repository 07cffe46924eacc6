// CZorSounds: the order-event sounds of the user, one object per session
// manager, which makes it at its start, hands it to the order client and
// loads it at each login after the hot keys; the preference sheet edits
// and saves it. Stored only in the user's local file. Free-threaded: the
// order client plays on its message thread, the sheet and the login call
// from others; the object lock guards every member.
#pragma once
#include <string>

#include "CSound.h"
#include "com/atlcom.h"
#include "idl/zorcom.h"

class CZorComMgr;

class CZorSounds : public IZorSounds, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  DECLARE_PROTECT_FINAL_CONSTRUCT()

  BEGIN_COM_MAP(CZorSounds)
  COM_INTERFACE_ENTRY(IZorSounds)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // The session manager that made this object (for the user's name), named
  // after making it and detached (null) as its final release begins;
  // without one the file has no user name.
  void SetSession(CZorComMgr* session);

  // IZorSounds (vtable order).
  HRESULT Serialize(VARIANT_BOOL save, VARIANT_BOOL* done) override;
  HRESULT Play(enumSound n, VARIANT_BOOL* played) override;
  HRESULT get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT put_Enabled(VARIANT_BOOL enabled) override;

  // The switch and the array, as the sounds page starts from.
  void CopySettings(BOOL& enabled, CSoundArray& sounds);
  // Takes the page's switch and array; TRUE when they differ from those held.
  BOOL UpdateSettings(BOOL enabled, const CSoundArray& sounds);

  static constexpr char kLegacyFile[] = "ZorSounds.xml";
  std::string GetUserFile();

 private:
  // Under the lock.
  BOOL Load();
  BOOL Save();

  IUnknown* m_pFTM = nullptr;        // FinalConstruct to FinalRelease
  CZorComMgr* m_pSession = nullptr;  // the lock
  BOOL m_bEnabled = FALSE;           // the lock
  bool m_bLoaded = false;            // the lock: a save may write the stored file
  CSoundArray m_sounds;              // the lock
};
