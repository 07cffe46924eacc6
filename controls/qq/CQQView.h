// CQQView: the quick-quote form (dialog 100): the symbol edit and the quote
// of the document's symbol, following it live: a symbol change ends the old
// subscription before the new one starts. Keys, the external-symbol
// message, drops of a symbol and the focus are handled here. Owner thread
// only (the quote callbacks arrive on it too).
#pragma once
#include <string>

#include "CQQViewBase.h"
#include "QQDialog.h"
#include "com/atlptr.h"
#include "idl/zorcom_settings.h"
#include "ui/oledata.h"
#include "zorcommon/CMoneyStatic.h"
#include "zorcommon/DisplayStatics.h"
#include "zorcommon/QrxControls.h"

class CQQView : public CQQViewBase {
 public:
  CQQView();
  ~CQQView() override;

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, void* object) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void Prefs_OnPrefsChanged() override;
  void OnQuoteData(QUOTERECORD* record) override;
  void OnSetFocus(CWnd* old) override;

  // The symbol edit (null before the view's window exists).
  CQrxHoverEdit* GetSymbolEdit() { return m_editSymbol.m_hWnd ? &m_editSymbol : nullptr; }
  // The symbol whose quotes the view follows ("" for none).
  const std::string& GetShownSymbol() const { return m_strSymbol; }
  // Clears the values and forgets the saved last price, volume and trade size.
  void Reset();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint point) override;

 private:
  // The edit's text becomes the document's symbol.
  void AcceptEdit();
  void RestoreEdit();
  void SelectAll() { m_editSymbol.SetSel(0, -1); }
  void CheckForexLots();
  LRESULT OnExternalSymbol(WPARAM wParam, LPARAM lParam);
  void SetSymbolFromOutside(const std::string& symbol);

  // Drops of a symbol on the view become the document's symbol.
  class DropTarget : public COleDropTarget {
   public:
    explicit DropTarget(CQQView* view) : m_view(view) {}
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

   private:
    CQQView* m_view;
  };

  // The symbol edit selects all its text as it takes the focus.
  class SymbolEdit : public CQrxHoverEdit {
   protected:
    void OnSetFocus(CWnd* old) override {
      CQrxHoverEdit::OnSetFocus(old);
      SelectAll();
    }
  };

  DropTarget m_dropTarget{this};
  SymbolEdit m_editSymbol;
  CMoneyStatic m_last, m_change, m_bid, m_ask, m_spread, m_high, m_low, m_open, m_close;
  CVolumeStatic m_bidSize, m_askSize, m_volume, m_lastVol;
  CTickStatic m_tick;
  CStatic m_time, m_market;
  CColorStatic m_restricted;

  std::string m_strSymbol;  // the subscribed symbol
  double m_dSavedLast = 0;
  LONG m_lSavedVolume = 0;
  LONG m_lSavedTradeSize = 0;
  bool m_bChangeShown = false;
  bool m_bForexLots = false;
  bool m_bExternalSymbol = false;
  bool m_bAccepting = false;
  CComPtr<IZorAutoComplete> m_spAutoComplete;
};
