// The values of a user's preferences, as the preferences object keeps them
// and its document writes and reads them. The preferences object owns one;
// its lock guards every member, except that the 32-bit values its lock-free
// getters read (flags, whole numbers, enumerations, colours) are atomics, so
// a getter may read them on any thread while the owner changes them under
// the lock. Doubles, texts, lists and fonts are read under the lock only.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CFontCache.h"
#include "CMapMarketToInfo.h"
#include "NamedLists.h"
#include "idl/zorcom_settings.h"
#include "idl/zorprefs_enums.h"
#include "ui/geometry.h"

// One row of the colour table: the label the colour pages show, the default
// colour, its enumColors index and the page that lists it (-1: none).
struct COLORINFO {
  const char* label;
  COLORREF color;
  int32_t index;
  int32_t page;
};

// A system colour index as a colour value.
constexpr COLORREF kSysColor = 0x80000000u;

struct PrefsData {
  using Word = std::atomic<int32_t>;
  static constexpr int kTypes = 4;  // enumSecurityType stEquity .. stForex
  using TypeWords = std::array<Word, kTypes>;
  using TypeDoubles = std::array<double, kTypes>;

  static constexpr int kColors = colorMAX;
  static constexpr int kStrings = sdMAX;
  static constexpr int kFonts = fontMAX;
  static const COLORINFO sm_colorInfo[kColors];

  PrefsData();
  PrefsData(const PrefsData&) = delete;
  PrefsData& operator=(const PrefsData&) = delete;

  Word reserveShowQty{0};

  // Per security type.
  TypeWords defaultQty{}, spinQty{}, quantityWarning{}, trailingFormat{}, ttoFormat{};
  TypeDoubles spinPrice{}, priceMacro{}, priceMicro{}, trailingFixed{}, trailingPercent{};
  TypeDoubles ttoUpperPercent{}, ttoLowerPercent{}, ttoUpperFixed{}, ttoLowerFixed{};
  TypeDoubles ttoTargetPercent{}, ttoStopPercent{}, ttoTargetFixed{}, ttoStopFixed{};

  double matOpenAddPercent = 0;
  double matClosePercent = 0;
  Word forexLotSize{0};
  double priceWarningPercent = 0;

  // Flags: nonzero is true (L2Scrollbar keeps the VARIANT_BOOL it was given).
  Word syncLimitStopPrice{0}, showInCrv{0}, symbolAutoComplete{0}, showConnectAlerts{0}, animateNavbar{0};
  Word confirmOrderPlace{0}, confirmBasketRemoval{0}, confirmOrderCancel{0}, confirmOrderChange{0};
  Word confirmFXBoardRemoval{0}, confirmWatchRemoval{0}, basketEnterNewLine{0}, watchEnterNewLine{0};
  Word watchBidAskColoring{0}, liveCloseWarning{0}, posCloseWarning{0}, usePositionQty{0}, boldFocusedRow{0};
  Word matLiveHilite{0}, tickerShowBids{0}, tickerShowAsks{0}, tickerShowTrades{0}, tickerNewTop{0};
  Word tickerTradeflow{0}, l2BooksCombined{0}, l2ExcludeClosed{0}, l2Scrollbar{0}, l2SortBySize{0};
  Word l2ShowRoundLots{0}, l2ShowSeconds{0}, l2UseDefEcnHighlight{0}, openUseBookColors{0};
  Word matOpenUseBookColors{0}, bookScrollLast{0}, optChainBoldPos{0}, optChainLiveHilite{0};
  Word forexUseLots{0}, fxsmVisible{0}, fxPosVisible{0};

  std::array<std::atomic<COLORREF>, kColors> colors{};

  // Whole-number options.
  Word tickerTimeFormat{0}, orderNotification{0}, alertNotification{0}, positionsView{0};
  Word tickerMeterHistory{0}, zorxPriceVsSpeed{0}, bookShowFlags{0}, optChainPutCall{0};

  std::array<double, 3> fxSpreadLimit{};  // narrow, medium, wide

  Word timeZone{0};         // enumTimeZone
  Word forexStopMethod{0};  // enumStopMethod
  Word bookView{0};         // enumBookViewOption
  Word acctCaptionFormat{0};  // enumAcctCaptionOption
  Word showConnectMat{0};   // never written nor read by the document

  std::vector<std::string> monitoredMMIDs;
  CWatchArray watchlists;
  CWatchArray fxBoards;
  CBasketArray baskets;  // the basket list lives in its own file
  CFontCache fonts;
  std::array<std::string, kStrings> strings;
  CMapMarketToInfo markets;
  std::map<std::string, std::string> chartTemplates;  // name -> template text
  // The saved list of recently used accounts as the document last held it,
  // written back while the session has no accounts collection.
  std::string acctMru;
};

// Sets every value to its initial value, in the order the preferences
// object's construction gives them (the forex entries follow the lot size).
void SetInitialPrefs(PrefsData& data);
