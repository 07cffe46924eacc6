// CActiveXDocControl: the base of every control of the controls module: an
// ActiveX control (COleControl) that makes, in its window, the document,
// frame and view its template names. The derived constructor sets the
// control kind (counted against the session's instance limits), the caption
// format (its %%Symbol%% and %%Account%% macros are expanded into the
// frame's caption), the dispatch and event IIDs, and adds the template.
// Its persistent properties: the caption format, the caption bar's
// visibility, the string data, and its document's account key and symbol
// (kept in the property cache while there is no document yet, given to the
// document once made, as a user setting them would).
// Apartment-threaded: everything on the thread that made the control.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/atlvariant.h"
#include "idl/zorcom.h"
#include "mfc/afxctl.h"
#include "zorcommon/CActiveXDocTemplate.h"
#include "zorcommon/CSharedCOMPtrs.h"

// The control's event fired when its document's symbol changes: (BSTR Symbol).
constexpr DISPID DISPID_AXDOC_OnSymbolChanged = 0x12d;
// The control's event fired when its document's account changes to another: (IDispatch* account).
constexpr DISPID DISPID_AXDOC_OnAccountChanged = 0x12c;

class ZOR_PLATFORM_API CActiveXDocControl : public COleControl {
 public:
  CActiveXDocControl();
  ~CActiveXDocControl() override;

  // The thread's shared session pointers: filled before any control code uses them.
  static thread_local CSharedCOMPtrs* tsm_ComPtrs;
  // TRUE when a control of the calling thread took the message (its window
  // or a window inside it is the message's).
  static BOOL ForwardPreTranslateMessage(MSG* msg);
  // The controls of the calling thread now, oldest first.
  static std::vector<CActiveXDocControl*> ThreadControls();

  CAxDocFrame* GetFrame() const { return m_pFrame; }
  CAxDocument* GetDocument() const { return m_pDocument; }
  CView* GetActiveView() const { return m_pFrame ? m_pFrame->GetActiveView() : nullptr; }
  // The caption format with its macros expanded, into the frame's caption bar.
  void RefreshCaption();
  std::string GetCaption() const { return m_strCaption; }
  // What the frame shows: the caption bar and its height.
  BOOL IsCaptionBarVisible() const { return m_bCaptionBarVisible; }

  // Dispatch properties of the derived maps. A BSTR result is the caller's.
  BSTR GetSymbol();
  void SetSymbol(const char* symbol);
  IDispatch* GetAccount();  // one reference, null without an account
  void SetAccount(IDispatch* account);
  BSTR GetAccountSemiDelimited();
  void SetAccountSemiDelimited(const char* key);
  BSTR GetCaptionFormat();
  void SetCaptionFormat(const char* format);
  BOOL GetCaptionBarVisible() { return m_bCaptionBarVisible; }
  void SetCaptionBarVisible(BOOL visible);
  IUnknown* GetEmbeddedOE();  // one reference, null without one

  // Called by the document when its symbol changed.
  void OnDocumentSymbolChanged();
  // Called by the document when its account changed to another one.
  void OnDocumentAccountChanged();

  // Operations a control may override.
  virtual void OnCaptionBarHeightChanged(int height);
  virtual void GetStringData(std::string& data);
  virtual void SetStringData(const char* data);
  virtual void OnF11();
  // The property cache: made on the first load of a document's property
  // while there is no document; its values go to the document when it is
  // made (LoadCachedProperties) and are what a save writes until then.
  virtual void CreatePropertyCache();
  // The document's properties (account key, symbol), with the document or the cache.
  virtual void DoCachedPropExchange(CPropExchange* px);
  virtual void LoadCachedProperties();
  virtual void SaveCachedProperties();
  virtual void AddControlToStaticList();
  virtual void RemoveControlFromStaticList();
  virtual void OnFinalConstruct();

  HRESULT FinalConstruct() {
    OnFinalConstruct();
    return S_OK;
  }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void SetCtrlKind(enumCtrlIndex kind) { m_ctrlKind = kind; }
  enumCtrlIndex GetCtrlKind() const { return m_ctrlKind; }
  void SetInitialCaptionFormat(const char* format) { m_strCaptionFormat = m_strDefaultCaptionFormat = format ? format : ""; }
  void SetIIDs(const IID& dispatch, const IID& events) {
    m_dispatchIID = dispatch;
    SetEventsIID(events);
  }
  void AddDocTemplate(CActiveXDocTemplate* docTemplate);
  // The framework's properties (after the stock ones); a derived control
  // exchanges its version before calling it.
  void DoPropExchange(CPropExchange* px) override;
  // One text property of the document: `get` and `apply` are called while
  // the control has a document (`apply` only for a loaded value that
  // differs), the property cache keeps it otherwise.
  BOOL ExchangeDocProperty(CPropExchange* px, const char* name, const std::function<std::string()>& get,
                           const std::function<void(const std::string&)>& apply);

  int OnCreate(CREATESTRUCT* create) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  void OnSetFocus(CWnd* old) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The caption again, then the event with the document's new value.
  void TellDocumentChanged(DISPID event, CComVariant& value);
  // Whether the session allows one more control of the kind; counts it.
  bool TakeInstance();
  void GiveBackInstance();

  struct CachedProperty {
    std::string name;
    std::string value;
    std::function<void(const std::string&)> apply;
  };

  enumCtrlIndex m_ctrlKind{};
  std::string m_strCaptionFormat;
  std::string m_strDefaultCaptionFormat;
  std::unique_ptr<std::vector<CachedProperty>> m_pPropertyCache;  // in the order loaded
  std::string m_strCaption;
  IID m_dispatchIID{};
  std::vector<std::unique_ptr<CActiveXDocTemplate>> m_templates;
  CAxDocument* m_pDocument = nullptr;  // owned; deleted after the windows
  CAxDocFrame* m_pFrame = nullptr;     // deleted with its window
  BOOL m_bCaptionBarVisible = TRUE;
  bool m_bCounted = false;
};
