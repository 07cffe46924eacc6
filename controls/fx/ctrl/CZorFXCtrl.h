// CZorFXCtrl, coclass ZorFX: the forex board control. A framework control
// (forex kind) whose document is a named board of currency pairs, shown by
// the board view; it raises the board's and the focus's changes to its host
// and knows which boards the process's other board controls show. The list
// of live board controls is guarded by its lock for readers and writers, as
// hosts may run controls on several threads; so is each control's copy of
// its board's name, which those threads read instead of its document.
// Apartment-threaded otherwise.
#pragma once
#include <string>
#include <vector>

#include "CFXDocumentOwner.h"
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "idl/zorfx.h"
#include "zorcommon/AxDocControlDispatch.h"
#include "zorcommon/CActiveXDocControl.h"

class CFXDocument;

class CZorFXCtrl : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<CZorFXCtrl, &CLSID_ZorFX>,
                   public CActiveXDocControl,
                   public TAxDocControlDispatch<CZorFXCtrl, _DZorFX>,
                   public ISpecifyPropertyPages,
                   public CFXDocumentOwner {
 public:
  static HRESULT UpdateRegistry(BOOL bRegister);

  BEGIN_COM_MAP(CZorFXCtrl)
  COM_INTERFACE_ENTRY(_DZorFX)
  COM_INTERFACE_ENTRY2(IDispatch, _DZorFX)
  COM_INTERFACE_ENTRY(IOleObject)
  COM_INTERFACE_ENTRY(IOleInPlaceObject)
  COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceObject)
  COM_INTERFACE_ENTRY(IOleInPlaceActiveObject)
  COM_INTERFACE_ENTRY(IOleControl)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(ISpecifyPropertyPages)
  COM_INTERFACE_ENTRY(IPersistPropertyBag)
  COM_INTERFACE_ENTRY2(IPersist, IPersistPropertyBag)
  END_COM_MAP()

  CZorFXCtrl();
  ~CZorFXCtrl() override;
  HRESULT FinalConstruct() { return CActiveXDocControl::FinalConstruct(); }

  // _DZorFX
  HRESULT get_Account(IDispatch** account) override;
  HRESULT put_Account(IDispatch* account) override;
  HRESULT get_AccountSemiDelimited(BSTR* key) override;
  HRESULT put_AccountSemiDelimited(BSTR key) override;
  HRESULT get_FXBoard(BSTR* name) override;
  HRESULT put_FXBoard(BSTR name) override;
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT put_Symbol(BSTR symbol) override;
  HRESULT get_OETemplate(LONG* value) override;
  HRESULT put_OETemplate(LONG value) override;
  HRESULT get_EmbeddedOE(IDispatch** oe) override;
  HRESULT put_EmbeddedOE(IDispatch* oe) override;
  HRESULT AddSymbol(BSTR symbol) override;
  HRESULT RemoveSymbol(BSTR symbol) override;
  HRESULT SetDefaultFXBoard() override;
  HRESULT RenameFXBoard(BSTR name) override;
  HRESULT GetLoadedSymbols(BSTR* symbols) override;
  // ISpecifyPropertyPages
  HRESULT GetPages(CAUUID* pages) override;
  // IPersist
  HRESULT GetClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = GetObjectCLSID();
    return S_OK;
  }

  // CFXDocumentOwner
  void FireManualSymbolFocusChanged(const std::string& symbol) override;
  void FireFXBoardChanged(const std::string& name) override;
  // The order entry under the board changed its template.
  void FireOETemplateChanged(LONG value);
  void RefreshBoardCaption() override { RefreshCaption(); }
  std::vector<std::string> OtherBoardTitles() override;
  void BoardShown(const std::string& name) override;

  // Whether a live board control shows the board of exactly that name.
  static BOOL IsFXBoardOpen(const std::string& name);
  // The live board controls now, oldest first.
  static std::vector<CZorFXCtrl*> LiveControls();

 protected:
  // The control's version, then the framework's properties.
  void DoPropExchange(CPropExchange* px) override;
  void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
  DWORD GetMiscStatusBits() const override;
  void AddControlToStaticList() override;
  void RemoveControlFromStaticList() override;

 private:
  CFXDocument* FXDoc() const;
  void FireText(DISPID dispid, const std::string& text);

  std::string m_strBoard;  // its document's title; guarded by the list lock
};

