// CZorPrefs (coclass ZorPrefs): the one preferences object of a session.
// The session manager makes it at its start, keeps it and hands it out
// (IZorComMgr::Prefs); the login hands it the server's texts, loads the
// document once and parses the route table; a host's save writes the cache
// file and sends the document back. Free-threaded: any thread calls it.
// The object lock (recursive) guards every member but the atomics, which
// the lock-free getters read; events are fired after the lock is left.
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "CProxyIZorPrefsEvents.h"
#include "MatGroupEvents.h"
#include "PrefsData.h"
#include "TZorPtr.h"
#include "com/atlcom.h"
#include "idl/zorcom.h"

class CXMLArchive;
class CZorComMgr;
class CZorMATGroups;
enum class ListKind;

class CZorPrefs : public IDispatchImpl<IZorPrefs>,
                  public CProxyIZorPrefsEvents<CZorPrefs>,
                  public IConnectionPointContainerImpl<CZorPrefs>,
                  public IZorPrefsPriv,
                  public CComObjectRootEx<CComMultiThreadModel>,
                  public CComCoClass<CZorPrefs, &CLSID_ZorPrefs> {
 public:
  // The last-sent checksum before any send: the first save always sends.
  static constexpr uint32_t kNothingSent = 0xFFFFFFFFu;

  CZorPrefs();
  ~CZorPrefs();

  DECLARE_PROTECT_FINAL_CONSTRUCT()
  DECLARE_REGISTRY(CZorPrefs, "Ravelin.ZorPrefs.1", "Ravelin.ZorPrefs",
                   "Server-side store of main application user-preferences", THREADFLAGS_BOTH)

  BEGIN_COM_MAP(CZorPrefs)
  COM_INTERFACE_ENTRY(IZorPrefs)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(IZorPrefsPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CZorPrefs)
  CONNECTION_POINT_ENTRY(DIID_IZorPrefsEvents)
  END_CONNECTION_POINT_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();
  BOOL IsFinalReleased() const { return m_bFinalReleased.load(); }

  // The session manager's calls (any thread). It names itself after making
  // this object and detaches (null) as its final release begins.
  void SetSession(CZorComMgr* session);
  // Keeps the server's document text for the load, unless a text is held
  // already or the load has taken it.
  void InitPrefsXML(const char* text);
  // Replaces the route text held for the parse; nothing once parsed.
  void InitRouteXML(const char* text);
  // Fills the route table from the route text held, then lets the text go.
  void ParseRouteXML();
  void SetLocalToEstSeconds(int32_t seconds);
  // After the order client's logon: brings each market's stored routes in
  // line with the routes of the collection, preferring defaultRoute.
  void ValidateRoutingDefaults(IZorRoutes* routes, const char* defaultRoute);
  // The user's local cache file of the document.
  std::string GetPrefsXMLPath();
  // Reads the multi-account section below the archive's element (another
  // user's document, for an import: each group named "*<importUser>:<name>")
  // into the session's groups, and announces what it added; storing, writes
  // the session's groups there. Takes no lock of this object.
  void SerializeMatGroups(CXMLArchive& ar, const char* element, const char* importUser);
  // Whether a basket of that name (ASCII case ignored) is in the list.
  bool HasBasket(const std::string& name);

  // The property sheet's view of the object, on the sheet's thread: the
  // values (read and written under the object lock), the colours its pages
  // edit and the temporary font cache, which exists only while a sheet is
  // open (ShowPropertySheet).
  PrefsData& SheetData() { return m_data; }
  // ShowPropertySheet with the host's id and the user's basket control
  // count given (ShowPropertySheet asks the session for them).
  HRESULT ShowPropertySheetFor(enumPrefsPage page, LONG hostId, LONG basketCount);
  std::array<COLORREF, PrefsData::kColors>& EditColors() { return m_editColors; }
  CTempFontCache* TempFontCache() const { return m_pTempFontCache; }

  // IZorPrefs (vtable order).
  HRESULT ShowPropertySheet(enumPrefsPage page) override;
  HRESULT Serialize(VARIANT_BOOL bSave, VARIANT_BOOL bBlock, VARIANT_BOOL* done) override;
  HRESULT RenameWatchlist(BSTR oldName, BSTR newName) override;
  HRESULT AddMonitoredMMID(BSTR mmid) override;
  HRESULT IsMonitoredMMID(BSTR mmid, VARIANT_BOOL* monitored) override;
  HRESULT RemoveMonitoredMMID(BSTR mmid) override;
  HRESULT ValidateNewWatchName(BSTR name, VARIANT_BOOL* valid) override;
  HRESULT RemoveWatchlist(BSTR name) override;
  HRESULT get_Color(enumColors index, COLORREF* color) override;
  HRESULT get_Font(enumFonts index, IFontDisp** font) override;
  HRESULT get_OpenUseBookColors(VARIANT_BOOL* value) override;
  HRESULT get_ReserveShowQty(LONG* quantity) override;
  HRESULT get_SpinPrice(enumSecurityType type, double* step) override;
  HRESULT get_SpinQty(enumSecurityType type, LONG* step) override;
  HRESULT get_DefaultQty(enumSecurityType type, LONG* quantity) override;
  HRESULT get_TickerNewTop(VARIANT_BOOL* value) override;
  HRESULT get_TickerTradeflow(VARIANT_BOOL* value) override;
  HRESULT get_TickerTimeFormat(LONG* format) override;
  HRESULT get_TickerMeterHistory(LONG* count) override;
  HRESULT get_OwnerHwnd(LONG* window) override;
  HRESULT put_OwnerHwnd(LONG window) override;
  HRESULT get_PositionsView(LONG* view) override;
  HRESULT get_TimeInForce(BSTR market, LONG* tif) override;
  HRESULT get_OrderRoute(BSTR market, BSTR* route) override;
  HRESULT get_ClosingRoute(BSTR market, BSTR* route) override;
  HRESULT get_OrderNotification(LONG* value) override;
  HRESULT get_ConfirmOrderCancel(VARIANT_BOOL* confirm) override;
  HRESULT put_ConfirmOrderCancel(VARIANT_BOOL confirm) override;
  HRESULT get_ConfirmOrderChange(VARIANT_BOOL* confirm) override;
  HRESULT get_ConfirmOrderPlace(VARIANT_BOOL* confirm) override;
  HRESULT put_ConfirmOrderPlace(VARIANT_BOOL confirm) override;
  HRESULT get_ConfirmWatchRemoval(VARIANT_BOOL* confirm) override;
  HRESULT get_PriceMacro(enumSecurityType type, double* step) override;
  HRESULT get_PriceMicro(enumSecurityType type, double* step) override;
  HRESULT get_BookView(enumBookViewOption* view) override;
  HRESULT get_UsePositionQty(VARIANT_BOOL* value) override;
  HRESULT get_LocalToEstSeconds(LONG* seconds) override;
  HRESULT get_ShowConnectAlerts(VARIANT_BOOL* value) override;
  HRESULT get_LiveCloseWarning(VARIANT_BOOL* value) override;
  HRESULT get_BoldFocusedRow(VARIANT_BOOL* value) override;
  HRESULT get_AlertNotification(LONG* value) override;
  HRESULT get_InShowPropertySheet(VARIANT_BOOL* shown) override;
  HRESULT get_TrailingFixed(enumSecurityType type, double* value) override;
  HRESULT get_TrailingPercent(enumSecurityType type, double* value) override;
  HRESULT get_TrailingFormat(enumSecurityType type, LONG* format) override;
  HRESULT get_SyncLimitStopPrice(VARIANT_BOOL* value) override;
  HRESULT get_SymbolAutoComplete(VARIANT_BOOL* value) override;
  HRESULT get_BookScrollLast(VARIANT_BOOL* value) override;
  HRESULT get_PosCloseWarning(VARIANT_BOOL* value) override;
  HRESULT get_WatchEnterNewLine(VARIANT_BOOL* value) override;
  HRESULT get_TTOUpperPercent(enumSecurityType type, double* value) override;
  HRESULT get_TTOLowerPercent(enumSecurityType type, double* value) override;
  HRESULT get_TTOUpperFixed(enumSecurityType type, double* value) override;
  HRESULT get_TTOLowerFixed(enumSecurityType type, double* value) override;
  HRESULT get_TTOTargetPercent(enumSecurityType type, double* value) override;
  HRESULT get_TTOStopPercent(enumSecurityType type, double* value) override;
  HRESULT get_L2BooksCombined(VARIANT_BOOL* value) override;
  HRESULT get_L2ExcludeClosed(VARIANT_BOOL* value) override;
  HRESULT get_L2ShowRoundLots(VARIANT_BOOL* value) override;
  HRESULT get_L2ShowSeconds(VARIANT_BOOL* value) override;
  HRESULT get_L2Scrollbar(VARIANT_BOOL* value) override;
  HRESULT put_L2Scrollbar(VARIANT_BOOL value) override;
  HRESULT get_L2SortBySize(VARIANT_BOOL* value) override;
  HRESULT get_L2UseDefEcnHighlight(VARIANT_BOOL* value) override;
  HRESULT get_OptChainPutCall(LONG* value) override;
  HRESULT get_OptChainBoldPos(VARIANT_BOOL* value) override;
  HRESULT get_OptChainLiveHilite(VARIANT_BOOL* value) override;
  HRESULT get_ShowInCrv(VARIANT_BOOL* value) override;
  HRESULT get_ZORXPriceVsSpeed(LONG* level) override;
  HRESULT get_WatchBidAskColoring(VARIANT_BOOL* value) override;
  HRESULT GetWatchlistNames(BSTR* names) override;
  HRESULT IsCurrentWatchlist(BSTR name, VARIANT_BOOL* exists) override;
  HRESULT get_OrderType(BSTR market, LONG* type) override;
  HRESULT get_TTOFormat(enumSecurityType type, LONG* format) override;
  HRESULT get_TTOStopFixed(enumSecurityType type, double* value) override;
  HRESULT get_TTOTargetFixed(enumSecurityType type, double* value) override;
  HRESULT get_QuantityWarning(enumSecurityType type, LONG* quantity) override;
  HRESULT get_PriceWarningPercent(double* percent) override;
  HRESULT get_BookShowFlags(LONG* flags) override;
  HRESULT put_ConfirmOrderChange(VARIANT_BOOL confirm) override;
  HRESULT get_BasketEnterNewLine(VARIANT_BOOL* value) override;
  HRESULT get_ConfirmBasketRemoval(VARIANT_BOOL* confirm) override;
  HRESULT get_TimeZone(enumTimeZone* zone) override;
  HRESULT GetBasketNames(BSTR* names) override;
  HRESULT IsCurrentBasket(BSTR name, VARIANT_BOOL* exists) override;
  HRESULT RenameBasket(BSTR oldName, BSTR newName) override;
  HRESULT RemoveBasket(BSTR name) override;
  HRESULT get_NewBasketTitle(BSTR* name) override;
  HRESULT get_BasketDir(BSTR* folder) override;
  HRESULT ValidateNewBasketName(BSTR name, VARIANT_BOOL* valid) override;
  HRESULT get_ForexUseLots(VARIANT_BOOL* lots) override;
  HRESULT RenameFXBoard(BSTR oldName, BSTR newName) override;
  HRESULT ValidateNewFXBoard(BSTR name, VARIANT_BOOL* valid) override;
  HRESULT RemoveFXBoard(BSTR name) override;
  HRESULT GetFXBoardNames(BSTR* names) override;
  HRESULT IsCurrentFXBoard(BSTR name, VARIANT_BOOL* exists) override;
  HRESULT get_FXSpreadLimit(LONG index, double* limit) override;
  HRESULT get_FXSMVisible(VARIANT_BOOL* value) override;
  HRESULT get_FXPosVisible(VARIANT_BOOL* value) override;
  HRESULT get_ConfirmFXBoardRemoval(VARIANT_BOOL* confirm) override;
  HRESULT get_ForexStopMethod(enumStopMethod* method) override;
  HRESULT get_ForexLotSize(LONG* size) override;
  HRESULT get_ShowConnectMat(VARIANT_BOOL* value) override;
  HRESULT get_MATLiveHilite(VARIANT_BOOL* value) override;
  HRESULT get_MATOpenAddPercent(double* percent) override;
  HRESULT get_MATClosePercent(double* percent) override;
  HRESULT get_MATOpenUseBookColors(VARIANT_BOOL* value) override;
  HRESULT get_ChartDir(BSTR* folder) override;
  HRESULT get_TickerShowBids(VARIANT_BOOL* value) override;
  HRESULT get_TickerShowAsks(VARIANT_BOOL* value) override;
  HRESULT get_TickerShowTrades(VARIANT_BOOL* value) override;
  HRESULT RemoveChart(BSTR name) override;
  HRESULT RenameChart(BSTR oldName, BSTR newName) override;
  HRESULT ValidateNewChart(BSTR name, VARIANT_BOOL* valid) override;

  // IZorPrefsPriv (vtable order).
  HRESULT GetRouteInfo(BSTR routeName, BSTR* info) override;
  HRESULT SaveWatchlist(BSTR name, BSTR symbols) override;
  HRESULT GetWatchlist(BSTR name, BSTR* symbols) override;
  HRESULT GetAllRoutes(SAFEARRAY** result) override;
  HRESULT get_StringData(enumStringData index, BSTR* text) override;
  HRESULT put_StringData(enumStringData index, BSTR text) override;
  HRESULT get_AnimateNavbar(VARIANT_BOOL* animate) override;
  HRESULT get_WatchlistOrder(BSTR* names) override;
  HRESULT put_WatchlistOrder(BSTR names) override;
  HRESULT get_AcctCaptionFormat(enumAcctCaptionOption* format) override;
  HRESULT FormatAccountCaption(IZorAccount* account, BSTR* caption) override;
  HRESULT FormatAccountCaptionSemiDelimited(BSTR account, BSTR* caption) override;
  HRESULT get_BasketOrder(BSTR* names) override;
  HRESULT put_BasketOrder(BSTR names) override;
  HRESULT SaveFXBoard(BSTR name, BSTR symbols) override;
  HRESULT GetFXBoard(BSTR name, BSTR* symbols) override;
  HRESULT get_FXBoardOrder(BSTR* names) override;
  HRESULT put_FXBoardOrder(BSTR names) override;
  HRESULT put_PriceWarningPercent(double percent) override;
  HRESULT GetNewBasketTitle2(BSTR proposed, BSTR* name) override;
  HRESULT SaveChartTemplate(BSTR name, BSTR text) override;
  HRESULT GetChartTemplate(BSTR name, BSTR* text) override;
  HRESULT GetChartTemplateNames(BSTR* names) override;
  HRESULT RemoveChartTemplate(BSTR name) override;

 private:
  using Word = PrefsData::Word;
  static HRESULT Flag(const Word& word, VARIANT_BOOL* out);
  static HRESULT Whole(const Word& word, LONG* out);
  template <class E>
  static HRESULT Enum(const Word& word, E* out) {
    if (!out) return E_POINTER;
    *out = static_cast<E>(word.load());
    return S_OK;
  }
  static HRESULT PerType(const PrefsData::TypeWords& words, enumSecurityType type, LONG* out);
  HRESULT PerType(const PrefsData::TypeDoubles& values, enumSecurityType type, double* out);
  HRESULT Locked(const double& value, double* out);
  // The market's defaults (the name trimmed, a tier market as its main one).
  MARKETINFO MarketInfo(BSTR market);

  // Watch lists and FX boards alike, under the object lock.
  HRESULT SaveList(CWatchArray& lists, const std::string& removing, BSTR name, BSTR symbols, bool& added);
  HRESULT GetList(CWatchArray& lists, BSTR name, BSTR* symbols);
  bool RenameList(CWatchArray& lists, BSTR oldName, BSTR newName);
  HRESULT ListNames(CWatchArray& lists, BSTR* names);
  HRESULT HasList(CWatchArray& lists, BSTR name, VARIANT_BOOL* exists);
  // The removal of a watch list or FX board: the question asked without
  // the object lock, the list's name kept in removing while its event is
  // announced. confirm is the kind's confirmation flag.
  void RemoveList(CWatchArray& lists, std::string& removing, const Word& confirm, const char* kind, BSTR name,
                  const std::function<void()>& announce);
  // Whether a removal asks first: the flag is set and the session is not
  // silent. Under the object lock.
  bool AsksFirst(const Word& confirm) const;
  HRESULT ValidateNew(ListKind kind, BSTR name, VARIANT_BOOL* valid);
  HRESULT Reorder(CWatchArray& lists, BSTR names);

  // Baskets, each taking the object lock: the index of the name (ASCII
  // case ignored, -1 for none), and a new basket named from a proposal
  // (empty: none) by the new-basket rule, its name returned.
  int BasketIndex(const std::string& name);
  std::string AddNewBasket(const std::string& proposal);

  // charts: the names of the chart templates the document brought; groups:
  // the events of the groups it brought.
  void Load(bool forcedLocal, VARIANT_BOOL* done, std::vector<std::string>& charts, MatGroupEvents& groups);
  HRESULT Save(bool forcedLocal, VARIANT_BOOL* done);
  // The order client's list of recently used accounts, which the document
  // keeps; null without an order client.
  CComPtr<IZorAccountsMRU> AccountsMru();
  // The session's group collection; null without one. Under the object lock.
  TZorPtr<CZorMATGroups> SessionGroups();
  // The basket list kept beside the baskets' files; they follow the
  // document's load and save, under the object lock. The load keeps the
  // list file's names that can name a file, adds the folder's baskets
  // after them and makes one basket when there is none; the save writes
  // the list and keeps it.
  void LoadBasketList();
  void SaveBasketList();

  IUnknown* m_pFTM = nullptr;  // FinalConstruct to FinalRelease
  // The session manager that made this object, until its final release
  // (the object lock).
  CZorComMgr* m_pSession = nullptr;
  std::atomic<BOOL> m_bFinalReleased{FALSE};
  PrefsData m_data;                               // the object lock, atomics without it
  std::atomic<int32_t> m_ownerWindow{0};          // a window handle
  std::atomic<int32_t> m_localToEstSeconds{0};
  std::atomic<int32_t> m_inShowPropertySheet{0};  // set while the property sheet is shown
  std::array<COLORREF, PrefsData::kColors> m_editColors{};  // the sheet's thread, while it is open
  CTempFontCache* m_pTempFontCache = nullptr;                // the sheet's thread, while it is open
  // The server's document text until the load takes it (the object lock).
  std::optional<std::string> m_pendingPrefs{std::string()};
  // The route text until the parse takes it (the object lock).
  std::optional<std::string> m_pendingRoutes{std::string()};
  std::unordered_map<std::string, std::string> m_routes;  // route name -> information; the object lock
  bool m_bLoaded = false;                                  // the object lock
  // The watch list and the FX board whose removal is being announced; a
  // save of either meanwhile is ignored (the object lock).
  std::string m_removingWatchlist;
  std::string m_removingFXBoard;
  uint32_t m_lastSentChecksum = kNothingSent;              // the object lock
};
