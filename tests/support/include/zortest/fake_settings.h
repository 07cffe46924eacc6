// Fakes of the settings objects the session and order modules call: the
// preferences (with settable values, route information and an
// IZorPrefsEvents connection point) and the order-event sounds. Each records what it was asked; all are free-threaded.
#pragma once
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "IConnectionPointImplMT.h"
#include <zortest/com_fake.h>
#include <zortest/prefs_unserved.h>

#include "idl/zorcom_settings.h"
#include "ui/olefont.h"

namespace zortest {

// Serves preferences and sounds from public fields that a test fills in before the call and reads
// back after it. Most simple getters pass through Out, OutBool or PerType, while lookups by name
// convert the BSTR to UTF-8 and search a map, usually answering an empty string when nothing is
// there. Several calls also append to a vector, so that a test can check what was asked and in
// which order. Each object has one mutex for its fields, and Fire sends preference events to
// connected sinks without taking it. The class is declared ahead because its connection point base
// names it as a template argument.
class CFakePrefs;
using FakePrefsCP = IConnectionPointImplMT<CFakePrefs, &DIID_IZorPrefsEvents>;

// Whatever is not overridden here is left to CPrefsUnserved. To serve another preference, add a
// field with its default and an override that reads it under the lock.
class CFakePrefs : public FakeObjectRoot<CFakePrefs>,
                   public CPrefsUnserved,
                   public IConnectionPointContainerImpl<CFakePrefs>,
                   public FakePrefsCP {
 public:
  // IMarshal is answered by the aggregated m_pFTM, so callers in other apartments may call
  // straight in on their own threads; that is why the fields need the mutex.
  BEGIN_COM_MAP(CFakePrefs)
  COM_INTERFACE_ENTRY(IZorPrefs)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorPrefsPriv)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(CFakePrefs)
  CONNECTION_POINT_ENTRY(DIID_IZorPrefsEvents)
  END_CONNECTION_POINT_MAP()


  // Fires a preferences event with the given names (first argument first).
  void Fire(DISPID dispid, const std::vector<std::string>& names) {
    std::vector<VARIANT> args(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      VariantInit(&args[i]);
      args[i].vt = VT_BSTR;
      // DISPPARAMS holds arguments last to first, so the names go in reversed: {"A", "B"} becomes
      // args[0] = "B" and args[1] = "A".
      args[i].bstrVal = ZorBstrFromUtf8(names[names.size() - 1 - i].c_str());
    }
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    // The lock is not held here, so a sink may call the getters from its handler without deadlock.
    FireEvent(dispid, params);
    // The strings belong to this method and are freed now; a sink that wants to keep one has to
    // copy it.
    for (VARIANT& v : args) VariantClear(&v);
  }

  HRESULT get_ReserveShowQty(LONG* q) override { return Out(q, reserveShowQty); }
  HRESULT get_SpinPrice(enumSecurityType t, double* v) override { return PerType(t, spinPrice, v); }
  // A market without an entry gives S_OK and an empty string, unlike get_OrderRoute, which fails.
  // The caller frees the string in either case.
  HRESULT get_ClosingRoute(BSTR market, BSTR* route) override {
    std::lock_guard<std::mutex> guard(lock);
    auto it = closingRoutes.find(ZorUtf8FromBstr(market));
    *route = ZorBstrFromUtf8(it == closingRoutes.end() ? "" : it->second.c_str());
    return S_OK;
  }
  HRESULT get_ConfirmOrderCancel(VARIANT_BOOL* v) override { return OutBool(v, confirmCancel); }
  HRESULT put_ConfirmOrderCancel(VARIANT_BOOL v) override { return InBool(confirmCancel, v); }
  HRESULT get_ConfirmOrderChange(VARIANT_BOOL* v) override { return OutBool(v, confirmChange); }
  HRESULT get_ConfirmOrderPlace(VARIANT_BOOL* v) override { return OutBool(v, confirmPlace); }
  HRESULT put_ConfirmOrderPlace(VARIANT_BOOL v) override { return InBool(confirmPlace, v); }
  HRESULT get_LocalToEstSeconds(LONG* v) override { return Out(v, localToEstSeconds); }
  HRESULT get_ZORXPriceVsSpeed(LONG* v) override { return Out(v, priceVsSpeed); }
  HRESULT get_QuantityWarning(enumSecurityType t, LONG* v) override { return PerType(t, quantityWarning, v); }
  HRESULT get_PriceWarningPercent(double* v) override { return Out(v, priceWarningPercent); }
  HRESULT get_ForexStopMethod(enumStopMethod* v) override { return Out(v, forexStopMethod); }
  HRESULT get_DefaultQty(enumSecurityType t, LONG* v) override { return PerType(t, defaultQty, v); }
  HRESULT get_ForexUseLots(VARIANT_BOOL* v) override { return OutBool(v, forexUseLots); }
  HRESULT get_SpinQty(enumSecurityType t, LONG* v) override { return PerType(t, spinQty, v); }
  HRESULT get_ForexLotSize(LONG* v) override { return Out(v, forexLotSize); }
  // No window opens; the page is noted in sheetsShown, repeats included.
  HRESULT ShowPropertySheet(enumPrefsPage page) override {
    std::lock_guard<std::mutex> guard(lock);
    sheetsShown.push_back(page);
    return S_OK;
  }

  HRESULT GetRouteInfo(BSTR name, BSTR* info) override {
    std::lock_guard<std::mutex> guard(lock);
    auto it = routeInfo.find(ZorUtf8FromBstr(name));
    *info = ZorBstrFromUtf8(it == routeInfo.end() ? "" : it->second.c_str());
    return S_OK;
  }
  HRESULT GetAllRoutes(SAFEARRAY** result) override {
    std::lock_guard<std::mutex> guard(lock);
    *result = nullptr;
    // With no routes the answer is S_OK and a null array, not an array of length zero, so callers
    // must check the pointer before asking for bounds.
    if (routeInfo.empty()) return S_OK;
    *result = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(routeInfo.size()));
    LONG i = 0;
    // The map gives the names sorted by their bytes, not in the order the test added them.
    for (const auto& [name, info] : routeInfo) {
      BSTR b = ZorBstrFromUtf8(name.c_str());
      SafeArrayPutElement(*result, &i, b);
      // SafeArrayPutElement stores its own copy of the string, so the local one must be freed on
      // each pass.
      SysFreeString(b);
      ++i;
    }
    return S_OK;
  }
  // The chart folder and the chart-template map, as the settings keep them.
  HRESULT get_ChartDir(BSTR* folder) override {
    if (!folder) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    *folder = ZorBstrFromUtf8(chartDir.c_str());
    return S_OK;
  }
  HRESULT SaveChartTemplate(BSTR name, BSTR text) override {
    std::lock_guard<std::mutex> guard(lock);
    // Noted on each save, an overwrite too: saving "a" twice leaves two entries here and one
    // template in the map.
    savedChartTemplates.push_back(ZorUtf8FromBstr(name));
    chartTemplates[ZorUtf8FromBstr(name)] = ZorUtf8FromBstr(text);
    return S_OK;
  }
  HRESULT GetChartTemplate(BSTR name, BSTR* text) override {
    if (!text) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    auto it = chartTemplates.find(ZorUtf8FromBstr(name));
    *text = ZorBstrFromUtf8(it == chartTemplates.end() ? "" : it->second.c_str());
    return S_OK;
  }
  HRESULT RemoveChartTemplate(BSTR name) override {
    std::lock_guard<std::mutex> guard(lock);
    // Noted before the erase and whether or not the template exists; removing an unknown name
    // still answers S_OK.
    removedChartTemplates.push_back(ZorUtf8FromBstr(name));
    chartTemplates.erase(ZorUtf8FromBstr(name));
    return S_OK;
  }
  HRESULT GetChartTemplateNames(BSTR* names) override {
    if (!names) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    std::string all;
    // The bar follows each name, the last one too: templates "a" and "b" give "a|b|", and none
    // gives an empty string.
    for (const auto& [name, text] : chartTemplates) all += name + "|";
    *names = ZorBstrFromUtf8(all.c_str());
    return S_OK;
  }
  // The forex board's look: colours by index (0 unless set), fonts of
  // `fontFace` in `fontPoints` points, the spread limits and switches.
  HRESULT get_Color(enumColors index, COLORREF* colour) override {
    if (!colour) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    auto it = colours.find(index);
    *colour = it == colours.end() ? 0 : it->second;
    return S_OK;
  }
  HRESULT get_Font(enumFonts index, IFontDisp** font) override {
    if (!font) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    auto it = fontPoints.find(index);
    BSTR face = ZorBstrFromUtf8(fontFace.c_str());
    // CY counts ten-thousandths, so the default of 10 points becomes 100000. The descriptor only
    // borrows the face string, which therefore has to live until OleCreateFontIndirect returns.
    FONTDESC desc{sizeof(FONTDESC), face, CY{(it == fontPoints.end() ? 10 : it->second) * 10000LL},
                  static_cast<SHORT>(FW_NORMAL), 0, FALSE, FALSE, FALSE};
    const HRESULT hr = OleCreateFontIndirect(&desc, IID_IFontDisp, reinterpret_cast<void**>(font));
    // Freed before the result is returned, so that a failed creation does not leak it.
    SysFreeString(face);
    return hr;
  }
  HRESULT get_FXSpreadLimit(LONG index, double* limit) override {
    if (!limit) return E_POINTER;
    if (index < 0 || index > 2) return E_INVALIDARG;
    // Out takes the lock itself. Taking it here as well would lock a non-recursive mutex twice on
    // one thread.
    return Out(limit, spreadLimits[index]);
  }
  HRESULT get_FXSMVisible(VARIANT_BOOL* v) override { return OutBool(v, meterVisible); }
  HRESULT get_FXPosVisible(VARIANT_BOOL* v) override { return OutBool(v, positionVisible); }
  // Stored forex boards: each board's list by name, and their order.
  HRESULT SaveFXBoard(BSTR name, BSTR symbols) override {
    std::lock_guard<std::mutex> guard(lock);
    const std::string n = ZorUtf8FromBstr(name);
    // Only a new name joins the order, so saving a board again replaces its list but keeps its
    // place; savedFXBoards still notes each save.
    if (!fxBoards.count(n)) fxBoardOrder.push_back(n);
    fxBoards[n] = ZorUtf8FromBstr(symbols);
    savedFXBoards.push_back(n);
    return S_OK;
  }
  HRESULT GetFXBoard(BSTR name, BSTR* symbols) override {
    if (!symbols) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    auto it = fxBoards.find(ZorUtf8FromBstr(name));
    *symbols = ZorBstrFromUtf8(it == fxBoards.end() ? "" : it->second.c_str());
    return S_OK;
  }
  HRESULT get_FXBoardOrder(BSTR* names) override {
    if (!names) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    std::string all;
    // Commas go between names only: "Majors" then "Asia" gives "Majors,Asia", with no trailing
    // separator as the template names have.
    for (const std::string& n : fxBoardOrder) all += (all.empty() ? "" : ",") + n;
    *names = ZorBstrFromUtf8(all.c_str());
    return S_OK;
  }
  HRESULT RemoveFXBoard(BSTR name) override {
    std::lock_guard<std::mutex> guard(lock);
    const std::string n = ZorUtf8FromBstr(name);
    fxBoards.erase(n);
    // The order has to lose the name along with the map, or get_FXBoardOrder would list a board
    // that is gone. An unknown name changes nothing and is S_OK.
    fxBoardOrder.erase(std::remove(fxBoardOrder.begin(), fxBoardOrder.end(), n), fxBoardOrder.end());
    return S_OK;
  }
  HRESULT RenameFXBoard(BSTR oldName, BSTR newName) override {
    std::lock_guard<std::mutex> guard(lock);
    const std::string from = ZorUtf8FromBstr(oldName), to = ZorUtf8FromBstr(newName);
    auto it = fxBoards.find(from);
    // Checked before anything is changed, so a failed rename leaves both the map and the order as
    // they were.
    if (it == fxBoards.end()) return E_INVALIDARG;
    // Copied out first, because the erase destroys the entry that the iterator points to.
    std::string list = it->second;
    fxBoards.erase(it);
    fxBoards[to] = list;
    // Renamed in place, so the board keeps its position: "A,B,C" with B renamed to D reads
    // "A,D,C".
    for (std::string& n : fxBoardOrder)
      if (n == from) n = to;
    return S_OK;
  }
  // A market's order route when the test gave one; not served otherwise.
  HRESULT get_OrderRoute(BSTR market, BSTR* route) override {
    if (!route) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    auto it = orderRoutes.find(ZorUtf8FromBstr(market));
    // Failing here, with *route left unwritten, lets a test tell a market with no order route from
    // one whose route is an empty string.
    if (it == orderRoutes.end()) return E_NOTIMPL;
    *route = ZorBstrFromUtf8(it->second.c_str());
    return S_OK;
  }
  HRESULT put_PriceWarningPercent(double v) override {
    std::lock_guard<std::mutex> guard(lock);
    priceWarningPercent = v;
    return S_OK;
  }

  // Not recursive: a method that holds it must not call Out, OutBool, InBool or PerType, which
  // take it too. It is public so that a test can hold it while touching fields that other threads
  // use.
  std::mutex lock;
  LONG reserveShowQty = 100, localToEstSeconds = 0, priceVsSpeed = 0;
  double priceWarningPercent = 20.0;
  enumStopMethod forexStopMethod = smFirstTouch;
  // Switches kept as int: above zero reads as VARIANT_TRUE, zero and below as VARIANT_FALSE.
  int confirmCancel = 1, confirmChange = 1, confirmPlace = 1, forexUseLots = 0;
  // The tables of four are indexed by the enumSecurityType value itself, so their entries must
  // stay in the order of that enum.
  double spinPrice[4] = {0.05, 0.05, 0.05, 1.0};
  LONG defaultQty[4] = {1000, 1, 1, 10000}, spinQty[4] = {100, 1, 1, 10000};
  LONG quantityWarning[4] = {25000, 20, 20, 100000};
  std::map<std::string, std::string> closingRoutes, routeInfo, orderRoutes;
  std::string chartDir;
  std::map<std::string, std::string> chartTemplates;
  std::vector<std::string> savedChartTemplates;    // each SaveChartTemplate's name, in order
  std::vector<std::string> removedChartTemplates;  // each RemoveChartTemplate's name, in order
  std::map<int, COLORREF> colours;
  // Point sizes by font index; an index without an entry gets 10 points.
  std::map<int, int> fontPoints;
  std::string fontFace = "DejaVu Sans";
  double spreadLimits[3] = {2, 4, 8};
  int meterVisible = 1, positionVisible = 1;
  std::map<std::string, std::string> fxBoards;
  // The map sorts boards by name, so their display order is kept apart. savedFXBoards is a log of
  // saves, which removing or renaming a board does not touch.
  std::vector<std::string> fxBoardOrder, savedFXBoards;
  LONG forexLotSize = 10000;
  std::vector<enumPrefsPage> sheetsShown;

 private:
  // The value comes by reference so that the field is read only once the lock is held; passed by
  // value, it would be copied before that.
  template <class T>
  HRESULT Out(T* out, const T& value) {
    if (!out) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    *out = value;
    return S_OK;
  }
  HRESULT OutBool(VARIANT_BOOL* out, int flag) {
    if (!out) return E_POINTER;
    std::lock_guard<std::mutex> guard(lock);
    *out = flag > 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT InBool(int& flag, VARIANT_BOOL v) {
    std::lock_guard<std::mutex> guard(lock);
    // Any nonzero input is stored as 1, so VARIANT_TRUE, which is -1, does not end up as a
    // negative flag that OutBool would read as false.
    flag = v != 0 ? 1 : 0;
    return S_OK;
  }
  template <class T>
  HRESULT PerType(enumSecurityType type, const T (&table)[4], T* out) {
    // Rejects a type outside the range before it is used as an index. This comes ahead of the null
    // check in Out, so a bad type with a null pointer gives E_INVALIDARG.
    if (type < stEquity || type > stForex) return E_INVALIDARG;
    return Out(out, table[type]);
  }
};

// Makes no noise: a sound that would have played is appended to sounds instead. Null outputs are
// tolerated here and still give S_OK, where most getters of the preferences answer E_POINTER.
class CFakeSounds : public CComObjectRootEx<CComMultiThreadModel>, public IZorSounds {
 public:
  BEGIN_COM_MAP(CFakeSounds)
  COM_INTERFACE_ENTRY(IZorSounds)
  END_COM_MAP()
  HRESULT Serialize(VARIANT_BOOL, VARIANT_BOOL* done) override {
    if (done) *done = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT get_Enabled(VARIANT_BOOL* on) override {
    std::lock_guard<std::mutex> guard(lock);
    if (on) *on = enabled ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Enabled(VARIANT_BOOL on) override {
    std::lock_guard<std::mutex> guard(lock);
    enabled = on != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Play(enumSound n, VARIANT_BOOL* played) override {
    std::lock_guard<std::mutex> guard(lock);
    // Numbers 0 to 7 count as sounds, and only while enabled: Play(7) is noted, Play(8) is not.
    // The call is S_OK either way, so only *played and the list tell them apart.
    bool plays = enabled && n >= 0 && n < 8;
    if (plays) sounds.push_back(n);
    if (played) *played = plays ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  std::mutex lock;
  bool enabled = true;
  std::vector<enumSound> sounds;
};

}  // namespace zortest
