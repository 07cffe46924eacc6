// CZorSmOE, coclass ZorSmOE: the order-entry control. A small order ticket
// (account, symbol, side, quantity, price and Place) that a person fills
// in and a container fills through its properties; Place sends a limit
// order, immediate or cancel, through the order client of the session
// objects the suite's controls of its thread share (CSharedCOMPtrs), on
// the preferences' forex route. It reads OE_INIT_INFO (idl/zorsmoe.h) as
// its window is made, raises its account, template and suggested-size
// changes, and asks its container before Tab leaves its last field (or
// Shift+Tab its first). Apartment-threaded: everything on the thread that
// made it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "TicketLayout.h"
#include "com/atlcom.h"
#include "com/atldispatch.h"
#include "com/atlptr.h"
#include "idl/zororders.h"
#include "idl/zorsmoe.h"
#include "mfc/afxctl.h"

class CZorSmOE : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<CZorSmOE, &CLSID_ZorSmOE>,
                 public COleControl,
                 public IDispatchImpl<_DZorSmOE> {
 public:
  DECLARE_REGISTRY(CZorSmOE, "ZorSmOE.ZorSmOECtrl.1", "ZorSmOE.ZorSmOECtrl", "ZorSmOE Control",
                   THREADFLAGS_APARTMENT)

  BEGIN_COM_MAP(CZorSmOE)
  COM_INTERFACE_ENTRY(_DZorSmOE)
  COM_INTERFACE_ENTRY2(IDispatch, _DZorSmOE)
  COM_INTERFACE_ENTRY(IOleObject)
  COM_INTERFACE_ENTRY(IOleInPlaceObject)
  COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceObject)
  COM_INTERFACE_ENTRY(IOleInPlaceActiveObject)
  COM_INTERFACE_ENTRY(IOleControl)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  END_COM_MAP()

  // Control ids of the ticket's windows, in tab order.
  static constexpr int kAccountId = 1001, kSymbolId = 1002, kSideId = 1003, kQuantityId = 1004, kPriceId = 1005,
                       kPlaceId = 1006, kStatusId = 1007;
  static constexpr LONG kDefaultQuantity = 10000;

  CZorSmOE();
  ~CZorSmOE() override;

  // _DZorSmOE
  HRESULT get_Account(IDispatch** account) override;
  HRESULT put_Account(IDispatch* account) override;
  HRESULT get_Symbol(BSTR* symbol) override;
  HRESULT put_Symbol(BSTR symbol) override;
  HRESULT get_Template(LONG* value) override;
  HRESULT put_Template(LONG value) override;
  HRESULT get_Price(double* price) override;
  HRESULT put_Price(double price) override;
  HRESULT get_SuggestedClientHeight(LONG* height) override;

  // Sends the ticket's order; false (the reason in a message box and on
  // the status line) when it cannot. The status line holds the order's
  // token once sent.
  bool Place();
  const std::string& LastResult() const { return m_strLastResult; }
  LONG GetSuggestedClientHeight() const;
  LONG GetLabelHeight() const { return m_lLabelHeight; }

 protected:
  int OnCreate(CREATESTRUCT* create) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSetFocus(CWnd* old) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC* dc, const RECT& bounds, const RECT& invalid) override;
  DWORD GetMiscStatusBits() const override;

 private:
  HWND Field(int field) const { return m_fields[static_cast<size_t>(field)]; }
  // The ticket's text fields as typed.
  std::string FieldText(int field) const;
  void SetFieldText(int field, const std::string& text);
  // The accounts the order client offers, into the account box, with the
  // one set selected (added to the box when the client does not list it).
  void FillAccounts();
  void SetAccount(IZorAccount* account, bool fire);
  void Layout();
  // The suggested size changed: the container hears of it.
  void SizeMayHaveChanged(LONG before);
  void MoveFocus(bool back);
  void SetStatus(const std::string& text);
  bool Refuse(const std::string& why);
  // From the session objects of the thread's controls (ticket_place.cpp).
  static CComPtr<IZorAccounts> SessionAccounts();
  static LONG DefaultQuantity();

  std::array<HWND, zorsmoe::kFieldCount> m_fields{};
  std::array<HWND, zorsmoe::kFieldCount> m_captions{};
  HWND m_status = nullptr;
  std::vector<CComPtr<IZorAccount>> m_accounts;  // the account box's items, in order
  CComPtr<IZorAccount> m_spAccount;
  std::string m_strSymbol;  // what a container set before the window existed
  double m_dPrice = 0;
  LONG m_lTemplate = 0;
  LONG m_lLabelHeight = zorsmoe::kDefaultLabelHeight;
  std::string m_strLastResult;
};
