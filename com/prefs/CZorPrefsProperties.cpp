// The preferences object's properties: the plain getters and setters, the
// indexed colours, fonts, free strings and spread limits, and the owner
// window.
#include "CZorPrefs.h"

#include "ui/olefont.h"
#include "win/window.h"

// Any non-zero word counts as true, so a stored 1 and a stored -1 both come out as VARIANT_TRUE.
// Callers can therefore compare with VARIANT_TRUE whichever form a setter stored.
HRESULT CZorPrefs::Flag(const Word& word, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = word.load() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Hands the stored number back as it is, with no range check or conversion. One atomic load gives
// a whole value, but two properties read one after the other may straddle a change made by another
// thread.
HRESULT CZorPrefs::Whole(const Word& word, LONG* out) {
  if (!out) return E_POINTER;
  *out = word.load();
  return S_OK;
}

// The per-type tables are indexed directly by the security type, so the type is checked against
// stEquity to stForex, both included, before the table is touched. On E_INVALIDARG the output is
// left unwritten.
HRESULT CZorPrefs::PerType(const PrefsData::TypeWords& words, enumSecurityType type, LONG* out) {
  if (!out) return E_POINTER;
  if (type < stEquity || type > stForex) return E_INVALIDARG;
  *out = words[type].load();
  return S_OK;
}

// The overload for tables of doubles, chosen by the table's type. It makes the same checks as the
// one for words but leaves the read to Locked, since these values are not atomics.
HRESULT CZorPrefs::PerType(const PrefsData::TypeDoubles& values, enumSecurityType type, double* out) {
  if (!out) return E_POINTER;
  if (type < stEquity || type > stForex) return E_INVALIDARG;
  // Passes the element by reference, so nothing is read from it until Locked holds the lock.
  return Locked(values[type], out);
}

// The value is taken by reference on purpose: passed by value, it would be copied at the call,
// before the lock is held, and could race with a setter such as put_PriceWarningPercent.
HRESULT CZorPrefs::Locked(const double& value, double* out) {
  if (!out) return E_POINTER;
  ObjectLock lock(*this);
  *out = value;
  return S_OK;
}

// Flags, whole numbers and enumerations are atomics, read without the lock.
HRESULT CZorPrefs::get_OpenUseBookColors(VARIANT_BOOL* value) { return Flag(m_data.openUseBookColors, value); }
HRESULT CZorPrefs::get_TickerNewTop(VARIANT_BOOL* value) { return Flag(m_data.tickerNewTop, value); }
HRESULT CZorPrefs::get_TickerTradeflow(VARIANT_BOOL* value) { return Flag(m_data.tickerTradeflow, value); }
HRESULT CZorPrefs::get_ConfirmOrderCancel(VARIANT_BOOL* value) { return Flag(m_data.confirmOrderCancel, value); }
HRESULT CZorPrefs::get_ConfirmOrderChange(VARIANT_BOOL* value) { return Flag(m_data.confirmOrderChange, value); }
HRESULT CZorPrefs::get_ConfirmOrderPlace(VARIANT_BOOL* value) { return Flag(m_data.confirmOrderPlace, value); }
HRESULT CZorPrefs::get_ConfirmWatchRemoval(VARIANT_BOOL* value) { return Flag(m_data.confirmWatchRemoval, value); }
HRESULT CZorPrefs::get_UsePositionQty(VARIANT_BOOL* value) { return Flag(m_data.usePositionQty, value); }
HRESULT CZorPrefs::get_ShowConnectAlerts(VARIANT_BOOL* value) { return Flag(m_data.showConnectAlerts, value); }
HRESULT CZorPrefs::get_LiveCloseWarning(VARIANT_BOOL* value) { return Flag(m_data.liveCloseWarning, value); }
HRESULT CZorPrefs::get_BoldFocusedRow(VARIANT_BOOL* value) { return Flag(m_data.boldFocusedRow, value); }
HRESULT CZorPrefs::get_SyncLimitStopPrice(VARIANT_BOOL* value) { return Flag(m_data.syncLimitStopPrice, value); }
HRESULT CZorPrefs::get_SymbolAutoComplete(VARIANT_BOOL* value) { return Flag(m_data.symbolAutoComplete, value); }
HRESULT CZorPrefs::get_BookScrollLast(VARIANT_BOOL* value) { return Flag(m_data.bookScrollLast, value); }
HRESULT CZorPrefs::get_PosCloseWarning(VARIANT_BOOL* value) { return Flag(m_data.posCloseWarning, value); }
HRESULT CZorPrefs::get_WatchEnterNewLine(VARIANT_BOOL* value) { return Flag(m_data.watchEnterNewLine, value); }
HRESULT CZorPrefs::get_L2BooksCombined(VARIANT_BOOL* value) { return Flag(m_data.l2BooksCombined, value); }
HRESULT CZorPrefs::get_L2ExcludeClosed(VARIANT_BOOL* value) { return Flag(m_data.l2ExcludeClosed, value); }
HRESULT CZorPrefs::get_L2ShowRoundLots(VARIANT_BOOL* value) { return Flag(m_data.l2ShowRoundLots, value); }
HRESULT CZorPrefs::get_L2ShowSeconds(VARIANT_BOOL* value) { return Flag(m_data.l2ShowSeconds, value); }
HRESULT CZorPrefs::get_L2Scrollbar(VARIANT_BOOL* value) { return Flag(m_data.l2Scrollbar, value); }
HRESULT CZorPrefs::get_L2SortBySize(VARIANT_BOOL* value) { return Flag(m_data.l2SortBySize, value); }
HRESULT CZorPrefs::get_L2UseDefEcnHighlight(VARIANT_BOOL* value) { return Flag(m_data.l2UseDefEcnHighlight, value); }
HRESULT CZorPrefs::get_OptChainBoldPos(VARIANT_BOOL* value) { return Flag(m_data.optChainBoldPos, value); }
HRESULT CZorPrefs::get_OptChainLiveHilite(VARIANT_BOOL* value) { return Flag(m_data.optChainLiveHilite, value); }
HRESULT CZorPrefs::get_ShowInCrv(VARIANT_BOOL* value) { return Flag(m_data.showInCrv, value); }
HRESULT CZorPrefs::get_WatchBidAskColoring(VARIANT_BOOL* value) { return Flag(m_data.watchBidAskColoring, value); }
HRESULT CZorPrefs::get_BasketEnterNewLine(VARIANT_BOOL* value) { return Flag(m_data.basketEnterNewLine, value); }
HRESULT CZorPrefs::get_ConfirmBasketRemoval(VARIANT_BOOL* value) { return Flag(m_data.confirmBasketRemoval, value); }
HRESULT CZorPrefs::get_ForexUseLots(VARIANT_BOOL* value) { return Flag(m_data.forexUseLots, value); }
HRESULT CZorPrefs::get_FXSMVisible(VARIANT_BOOL* value) { return Flag(m_data.fxsmVisible, value); }
HRESULT CZorPrefs::get_FXPosVisible(VARIANT_BOOL* value) { return Flag(m_data.fxPosVisible, value); }
HRESULT CZorPrefs::get_ConfirmFXBoardRemoval(VARIANT_BOOL* value) { return Flag(m_data.confirmFXBoardRemoval, value); }
HRESULT CZorPrefs::get_ShowConnectMat(VARIANT_BOOL* value) { return Flag(m_data.showConnectMat, value); }
HRESULT CZorPrefs::get_MATLiveHilite(VARIANT_BOOL* value) { return Flag(m_data.matLiveHilite, value); }
HRESULT CZorPrefs::get_MATOpenUseBookColors(VARIANT_BOOL* value) { return Flag(m_data.matOpenUseBookColors, value); }
HRESULT CZorPrefs::get_TickerShowBids(VARIANT_BOOL* value) { return Flag(m_data.tickerShowBids, value); }
HRESULT CZorPrefs::get_TickerShowAsks(VARIANT_BOOL* value) { return Flag(m_data.tickerShowAsks, value); }
HRESULT CZorPrefs::get_TickerShowTrades(VARIANT_BOOL* value) { return Flag(m_data.tickerShowTrades, value); }
HRESULT CZorPrefs::get_ReserveShowQty(LONG* value) { return Whole(m_data.reserveShowQty, value); }
HRESULT CZorPrefs::get_TickerTimeFormat(LONG* value) { return Whole(m_data.tickerTimeFormat, value); }
HRESULT CZorPrefs::get_TickerMeterHistory(LONG* value) { return Whole(m_data.tickerMeterHistory, value); }
HRESULT CZorPrefs::get_PositionsView(LONG* value) { return Whole(m_data.positionsView, value); }
HRESULT CZorPrefs::get_OrderNotification(LONG* value) { return Whole(m_data.orderNotification, value); }
HRESULT CZorPrefs::get_AlertNotification(LONG* value) { return Whole(m_data.alertNotification, value); }
HRESULT CZorPrefs::get_OptChainPutCall(LONG* value) { return Whole(m_data.optChainPutCall, value); }
HRESULT CZorPrefs::get_ZORXPriceVsSpeed(LONG* value) { return Whole(m_data.zorxPriceVsSpeed, value); }
HRESULT CZorPrefs::get_BookShowFlags(LONG* value) { return Whole(m_data.bookShowFlags, value); }
HRESULT CZorPrefs::get_ForexLotSize(LONG* value) { return Whole(m_data.forexLotSize, value); }
// The enumeration getters go through Enum with the typed output pointer, so callers receive the
// enumeration rather than a LONG.
HRESULT CZorPrefs::get_BookView(enumBookViewOption* value) { return Enum(m_data.bookView, value); }
HRESULT CZorPrefs::get_TimeZone(enumTimeZone* value) { return Enum(m_data.timeZone, value); }
HRESULT CZorPrefs::get_ForexStopMethod(enumStopMethod* value) { return Enum(m_data.forexStopMethod, value); }
// From here on the property takes a security type. PerType refuses a type outside its range with
// E_INVALIDARG, so callers must check the result before using the output.
HRESULT CZorPrefs::get_SpinQty(enumSecurityType t, LONG* v) { return PerType(m_data.spinQty, t, v); }
HRESULT CZorPrefs::get_DefaultQty(enumSecurityType t, LONG* v) { return PerType(m_data.defaultQty, t, v); }
HRESULT CZorPrefs::get_TrailingFormat(enumSecurityType t, LONG* v) { return PerType(m_data.trailingFormat, t, v); }
HRESULT CZorPrefs::get_TTOFormat(enumSecurityType t, LONG* v) { return PerType(m_data.ttoFormat, t, v); }
HRESULT CZorPrefs::get_QuantityWarning(enumSecurityType t, LONG* v) { return PerType(m_data.quantityWarning, t, v); }

// Doubles are read under the object lock.
HRESULT CZorPrefs::get_SpinPrice(enumSecurityType t, double* v) { return PerType(m_data.spinPrice, t, v); }
HRESULT CZorPrefs::get_PriceMacro(enumSecurityType t, double* v) { return PerType(m_data.priceMacro, t, v); }
HRESULT CZorPrefs::get_PriceMicro(enumSecurityType t, double* v) { return PerType(m_data.priceMicro, t, v); }
HRESULT CZorPrefs::get_TrailingFixed(enumSecurityType t, double* v) { return PerType(m_data.trailingFixed, t, v); }
HRESULT CZorPrefs::get_TrailingPercent(enumSecurityType t, double* v) { return PerType(m_data.trailingPercent, t, v); }
HRESULT CZorPrefs::get_TTOUpperPercent(enumSecurityType t, double* v) { return PerType(m_data.ttoUpperPercent, t, v); }
HRESULT CZorPrefs::get_TTOLowerPercent(enumSecurityType t, double* v) { return PerType(m_data.ttoLowerPercent, t, v); }
HRESULT CZorPrefs::get_TTOUpperFixed(enumSecurityType t, double* v) { return PerType(m_data.ttoUpperFixed, t, v); }
HRESULT CZorPrefs::get_TTOLowerFixed(enumSecurityType t, double* v) { return PerType(m_data.ttoLowerFixed, t, v); }
HRESULT CZorPrefs::get_TTOStopPercent(enumSecurityType t, double* v) { return PerType(m_data.ttoStopPercent, t, v); }
HRESULT CZorPrefs::get_TTOStopFixed(enumSecurityType t, double* v) { return PerType(m_data.ttoStopFixed, t, v); }
HRESULT CZorPrefs::get_TTOTargetFixed(enumSecurityType t, double* v) { return PerType(m_data.ttoTargetFixed, t, v); }
HRESULT CZorPrefs::get_TTOTargetPercent(enumSecurityType t, double* v) {
  return PerType(m_data.ttoTargetPercent, t, v);
}
// Single doubles have no type to check and go straight to Locked, which also does the null check.
HRESULT CZorPrefs::get_PriceWarningPercent(double* percent) { return Locked(m_data.priceWarningPercent, percent); }
HRESULT CZorPrefs::get_MATOpenAddPercent(double* percent) { return Locked(m_data.matOpenAddPercent, percent); }
HRESULT CZorPrefs::get_MATClosePercent(double* percent) { return Locked(m_data.matClosePercent, percent); }

// An index outside the table gives S_FALSE and leaves the limit unwritten. That is a success code,
// so a caller testing with SUCCEEDED must also tell it from S_OK before using the limit.
HRESULT CZorPrefs::get_FXSpreadLimit(LONG index, double* limit) {
  if (!limit) return E_POINTER;
  // Valid indexes run from 0 to size - 1: with four limits, 3 is accepted while 4 and -1 give
  // S_FALSE. The negative test must come before the cast to size_t below, which would turn -1 into
  // a huge index.
  if (index < 0 || index >= static_cast<LONG>(m_data.fxSpreadLimit.size())) return S_FALSE;
  return Locked(m_data.fxSpreadLimit[static_cast<size_t>(index)], limit);
}

// Kept in a member of its own, not in m_data, so it is not part of the data that Load fills and
// Save writes.
HRESULT CZorPrefs::get_LocalToEstSeconds(LONG* seconds) {
  if (!seconds) return E_POINTER;
  *seconds = m_localToEstSeconds.load();
  return S_OK;
}

// While this flag is set, Load ignores requests to read the preferences document, so the data is
// not replaced while the property sheet is up.
HRESULT CZorPrefs::get_InShowPropertySheet(VARIANT_BOOL* shown) { return Flag(m_inShowPropertySheet, shown); }

// A colour outside the table is black.
HRESULT CZorPrefs::get_Color(enumColors index, COLORREF* color) {
  // Each colour is a separate atomic, read without the lock. A caller fetching several in a row
  // may get a mix of old and new ones if they change in between.
  if (!color) return E_POINTER;
  *color = index >= 0 && index < PrefsData::kColors ? m_data.colors[index].load() : 0;
  return S_OK;
}

// Two different outcomes leave the font null: an index out of range, with E_INVALIDARG, and a slot
// with no cached font, with S_OK. Callers must therefore test the pointer as well as the result.
HRESULT CZorPrefs::get_Font(enumFonts index, IFontDisp** font) {
  if (!font) return E_POINTER;
  *font = nullptr;
  // Taken before the range check, so that the size tested and the slot read belong to the same
  // state of the font table.
  ObjectLock lock(*this);
  if (index < 0 || index >= m_data.fonts.GetSize()) return E_INVALIDARG;
  const CCachedFont* cached = m_data.fonts.GetAt(index);
  *font = cached ? cached->GetFontDisp() : nullptr;
  return S_OK;
}

// Returns the handle last accepted by put_OwnerHwnd without testing it again, so the window may
// have been destroyed since.
HRESULT CZorPrefs::get_OwnerHwnd(LONG* window) {
  if (!window) return E_POINTER;
  *window = m_ownerWindow.load();
  return S_OK;
}

HRESULT CZorPrefs::put_OwnerHwnd(LONG window) {
  // A handle that names no existing window is refused and the former owner stays. Zero is refused
  // too, so this setter cannot clear the owner. The cast through intptr_t sign-extends the LONG to
  // pointer width, the way 32-bit window handles are widened on 64-bit Windows.
  if (!IsWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(window)))) return E_INVALIDARG;
  m_ownerWindow = window;
  return S_OK;
}

HRESULT CZorPrefs::put_ConfirmOrderCancel(VARIANT_BOOL confirm) {
  // Stored as 1 or 0, whatever non-zero value the caller uses for true: VARIANT_TRUE, which is -1,
  // becomes 1. Only memory changes here; m_data goes to the cache file when Save runs.
  m_data.confirmOrderCancel = confirm ? 1 : 0;
  return S_OK;
}

HRESULT CZorPrefs::put_ConfirmOrderChange(VARIANT_BOOL confirm) {
  // Brought to 1 or 0 as in put_ConfirmOrderCancel; Flag turns it back into a VARIANT_BOOL on
  // reading.
  m_data.confirmOrderChange = confirm ? 1 : 0;
  return S_OK;
}

HRESULT CZorPrefs::put_ConfirmOrderPlace(VARIANT_BOOL confirm) {
  ObjectLock lock(*this);
  m_data.confirmOrderPlace = confirm ? 1 : 0;
  return S_OK;
}

// Kept as given (-1 for true): the document writes the stored value.
HRESULT CZorPrefs::put_L2Scrollbar(VARIANT_BOOL value) {
  ObjectLock lock(*this);
  // Flag tests only for non-zero, so a stored -1 still reads back as VARIANT_TRUE.
  m_data.l2Scrollbar = value;
  return S_OK;
}

// Returns a new string made from the stored UTF-8 text, which the caller frees. A bad index gives
// E_INVALIDARG with the output already set to null.
HRESULT CZorPrefs::get_StringData(enumStringData index, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (index < 0 || index >= PrefsData::kStrings) return E_INVALIDARG;
  // Needed because put_StringData may replace the string on another thread while its characters
  // are being converted.
  ObjectLock lock(*this);
  *text = ZorBstrFromUtf8(m_data.strings[index].c_str());
  return S_OK;
}

// Replaces the whole text at the index. The index is checked before the array is touched, so a
// refused call changes nothing.
HRESULT CZorPrefs::put_StringData(enumStringData index, BSTR text) {
  if (index < 0 || index >= PrefsData::kStrings) return E_INVALIDARG;
  ObjectLock lock(*this);
  m_data.strings[index] = ZorUtf8FromBstr(text);
  return S_OK;
}

HRESULT CZorPrefs::get_AnimateNavbar(VARIANT_BOOL* animate) { return Flag(m_data.animateNavbar, animate); }

// The same setting FormatAccountCaptionSemiDelimited switches on, so it tells which fields the
// captions show.
HRESULT CZorPrefs::get_AcctCaptionFormat(enumAcctCaptionOption* format) { return Enum(m_data.acctCaptionFormat, format); }

// No range check: a negative percentage switches the price warning off.
HRESULT CZorPrefs::put_PriceWarningPercent(double percent) {
  // Pairs with the lock in Locked, through which get_PriceWarningPercent reads this double.
  ObjectLock lock(*this);
  m_data.priceWarningPercent = percent;
  return S_OK;
}
