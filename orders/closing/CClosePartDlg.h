// CClosePartDlg: the logic of the close-part dialog (resource 107) for one
// position: the quantity to close, whether the position is short, whether a
// forex quantity counts in lots, and what the dialog's controls show. It
// lives for one modal run on the thread of ShowClosePartDlg, which holds the
// position meanwhile. The window is the dialog driver's (SetClosePartDlgDriver):
// it shows Controls(), lets the user enter a quantity and press OK or Cancel
// (with no driver the dialog is cancelled). Position events come on the
// order module's queue thread; m_lock guards what they change and what the
// driver reads.
#pragma once
#include <mutex>
#include <string>

#include "COrdersSink2.h"
#include "win/wintypes.h"

class CZorPosition;

class CClosePartDlg : public OrderClientEvents {
 public:
  static constexpr int kResourceId = 107;
  static constexpr int kFormatWhole = 1, kFormatLots = 3;

  // What the controls show.
  struct Controls {
    std::string caption;
    std::string action;  // 243: "Sell" or "Cover"
    std::string unit;    // 241: "shares of %s" or "lots of %s"
    LONG quantity = 0;   // 211, at most `maximum`
    LONG maximum = 0;
    int format = kFormatWhole;
    LONG spinStep = 1;
    bool quantityShown = false;  // 243, 241 and 211
    bool closedShown = false;    // 209: nothing closeable
    bool okEnabled = false;
  };

  CClosePartDlg(CZorPosition* position, HWND parent);
  ~CClosePartDlg();
  CClosePartDlg(const CClosePartDlg&) = delete;
  CClosePartDlg& operator=(const CClosePartDlg&) = delete;

  // The modal run: initialisation, then the driver.
  void DoModal();
  Controls GetControls();
  // The user's entry in the quantity edit, read at the next exchange.
  void EnterQuantity(LONG quantity);
  // OK closes the quantity entered (when not 0) and ends the dialog; Cancel
  // ends it.
  void OnOK();
  void OnCancel();
  bool Ended();

  // OrderClientEvents (the two the dialog takes)
  void OrderClient_OnPositionAdded(IZorPosition* position) override { OnPosition(position); }
  void OrderClient_OnPositionUpdated(IZorPosition* position) override { OnPosition(position); }

 private:
  void OnInitDialog();
  void OnPosition(IZorPosition* position);
  // The side and the quantity anew from the position.
  void Refresh();
  // Reads the entry when `save` (capped at the closeable quantity), then
  // writes the controls. m_lock held.
  void DoDataExchange(bool save);
  LONG CloseableNow();

  CZorPosition* m_pPosition;  // not counted: the caller holds it
  HWND m_hParent;
  std::mutex m_lock;
  Controls m_controls;
  LONG m_lQuantity = 0;
  LONG m_lEntered = 0;
  bool m_bShort = false;
  bool m_bUseLots = false;
  bool m_bEnded = false;
  bool m_bAdvised = false;
  COrdersSink2<CClosePartDlg> m_sink;
};

// Shows a close-part dialog and lets its user answer it; called once per
// modal run, on the dialog's thread.
class IClosePartDlgDriver {
 public:
  virtual ~IClosePartDlgDriver() = default;
  virtual void Run(CClosePartDlg& dialog) = 0;
};

// Installs the driver of every close-part dialog (null: cancelled). The
// caller keeps it alive while installed.
void SetClosePartDlgDriver(IClosePartDlgDriver* driver);
