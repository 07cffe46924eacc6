// CFXDocument: the forex board's document. It owns the board — the tiles in
// display order, a map from symbol to tile, one level-1 quote subscription
// per real tile, the selected tile — shows the account's positions on the
// tiles, loads, saves, creates and renames boards in the preferences, and
// tells its views what changed by hint. The session objects come from the
// thread's shared pointers; the owner (the board control) hears of focus and
// board changes. Owned by its control; user-interface thread only (quotes
// and order-client events arrive there too), no lock of its own.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CFXDocumentOwner.h"
#include "CFXItem.h"
#include "COrdersSink2.h"
#include "CQuotesNotifyRelay.h"
#include "CPositionClient.h"
#include "zorcommon/CAxDocument.h"

// Hints to the views.
constexpr LPARAM FXHINT_LAYOUT = 1;     // the set or order of tiles changed
constexpr LPARAM FXHINT_SELECTION = 2;  // object: the tile whose selection changed
constexpr LPARAM FXHINT_ITEM = 3;       // object: the tile whose data changed
constexpr LPARAM FXHINT_PREFS = 4;      // reload the look
constexpr LPARAM FXHINT_OPENED = 5;     // a board was opened

// The order-client events the document takes.
inline constexpr LONG kFXDocumentOrderEvents[] = {DISPID_OrderClient_OnLogonSucceed, DISPID_OrderClient_OnAccountLoaded,
                                                  DISPID_OrderClient_OnPositionAdded,
                                                  DISPID_OrderClient_OnPositionUpdated};

class CFXDocument : public CAxDocument, public OrderClientEvents, public CPositionClient {
 public:
  explicit CFXDocument(CFXDocumentOwner* owner = nullptr);
  ~CFXDocument() override;

  const char* GetViewClass() const override { return "CFXView"; }
  void SetOwner(CFXDocumentOwner* owner) { m_pOwner = owner; }

  // Board content. A refused symbol shows its message box and changes nothing.
  CFXItem* AddSymbol(const std::string& symbol);
  void DropSymbol(const std::string& symbol);
  void DropItem(CFXItem* item);
  CFXItem* ReplaceItem(CFXItem* old, const std::string& symbol);
  // The placeholder tile, before `before` (appended with null); at most one.
  CFXItem* InsertNew(CFXItem* before);
  void DropNew();
  void SwapItem(CFXItem* item);
  // Moves `item` to follow `after` (null: to the head).
  void MoveItem(CFXItem* item, CFXItem* after);
  void ClearSymbols();
  bool HasSymbol(const std::string& symbol) const { return m_symbols.count(symbol) != 0; }
  CFXItem* GetItemAt(int index) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }
  int GetItemIndex(const CFXItem* item) const;
  CFXItem* ItemFromPoint(POINT point) const;
  CFXItem* LastItem(POINT point) const;
  CFXItem* LastItem() const { return m_items.empty() ? nullptr : m_items.back(); }
  const std::map<std::string, CFXItem*>& SymList() const { return m_symbols; }
  // Every tile's symbol, separated by commas.
  std::string GetLoadedSymbols() const;
  CFXItem* GetSelected() const { return m_pSelected; }
  void SetNextCell(CFXItem* item);

  // Boards.
  // Switches boards: saves the one left, opens, creates or falls back to the default.
  void SetTitle(const std::string& name) override;
  void SetDefaultFXBoard();
  void OpenFXBoard(const std::string& name);
  void SaveFXBoard();
  void Rename(const std::string& name);
  // The stored boards' names, in their stored order.
  std::vector<std::string> StoredBoards() const;

  // Positions.
  void UpdatePosition(IZorPosition* position);
  void MapPositions();
  void ClearPositions();
  void SetAccount(IZorAccount* account, CView* sender) override;

  // A level-1 quote of one of the tiles; others are ignored.
  HRESULT OnQuoteData(const QUOTERECORD* record);
  // The document's quote callback as the quote server knows it.
  IZorQuotesNotify* GetNotify() const;
  BOOL IsOrderClientAdvised() const { return m_pOrdersSink != nullptr; }

  BOOL OnNewDocument() override;
  // The board is saved and cleared before the document goes.
  void OnCloseDocument();

  void OrderClient_OnLogonSucceed() override;
  void OrderClient_OnAccountLoaded(IZorAccount* account) override;
  void OrderClient_OnPositionAdded(IZorPosition* position) override { UpdatePosition(position); }
  void OrderClient_OnPositionUpdated(IZorPosition* position) override { UpdatePosition(position); }

 private:
  void RemoveAt(int index);
  void Hint(LPARAM hint, CFXItem* item = nullptr) { UpdateAllViews(nullptr, hint, item); }

  // The owner given, else the control the framework made the document for.
  CFXDocumentOwner* Owner() const;

  CFXDocumentOwner* m_pOwner;
  CFXItem* m_pSelected = nullptr;
  CQuotesNotifyRelay<CFXDocument>* m_pNotify;
  std::vector<CFXItem*> m_items;  // owning
  std::map<std::string, CFXItem*> m_symbols;
  CComPtr<IZorPositions> m_spPositions;
  BOOL m_bInserting = FALSE;
  std::unique_ptr<COrdersSink2<CFXDocument>> m_pOrdersSink;
};
