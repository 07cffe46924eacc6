/*
 * Fixes the order in which pages are made and saved, and turns a page number into its object.
 * ShowPropertySheetFor walks the first array to make and add pages, keeps them by number, and
 * walks the second to save them and to call AfterPrefsChanged. A new page needs an entry in both
 * arrays, a case in the switch and a larger kPrefsPageCount; a list left too short still compiles
 * and is filled up with value 0.
 */
#include "PrefsPageTable.h"

#include "CPrefsGeneral.h"
#include "CPrefsGridPages.h"
#include "CPrefsPageBook.h"
#include "CPrefsPageForex.h"
#include "CPrefsPageL2.h"
#include "CPrefsPageKeys.h"
#include "CPrefsPageOE.h"
#include "CPrefsPageSounds.h"
#include "CPrefsSheet.h"

// Each number may stand here once: a repeat would destroy the page already stored under it while
// the sheet still holds its pointer.
const enumPrefsPage kPrefsPageOrder[kPrefsPageCount] = {
    prefsGeneral, prefsL2,    prefsOrderEntry, prefsOpenOrders, prefsOrderBook, prefsPositions, prefsWatchlist,
    prefsBasket,  prefsMat,   prefsAlerts,     prefsOptChain,   prefsForex,     prefsHotKeys,   prefsSounds};

// If two pages write the same field, the later one here wins.
const enumPrefsPage kPrefsSaveOrder[kPrefsPageCount] = {
    prefsGeneral,    prefsOrderEntry, prefsOrderBook, prefsMat,   prefsL2,     prefsAlerts,  prefsOpenOrders,
    prefsPositions,  prefsWatchlist,  prefsForex,     prefsBasket, prefsOptChain, prefsHotKeys, prefsSounds};

// The caller owns the page and must keep it alive while the sheet runs, as the sheet gets only a
// plain pointer.
std::unique_ptr<CPrefsPageBase> MakePrefsPage(enumPrefsPage page, CPrefsSheet* sheet) {
  switch (page) {
    case prefsGeneral: return std::make_unique<CPrefsGeneral>(sheet);
    case prefsL2: return std::make_unique<CPrefsPageL2>(sheet);
    case prefsOrderEntry: return std::make_unique<CPrefsPageOE>(sheet);
    case prefsOpenOrders: return std::make_unique<CPrefsPageOpen>(sheet);
    case prefsOrderBook: return std::make_unique<CPrefsPageBook>(sheet);
    case prefsPositions: return std::make_unique<CPrefsPagePositions>(sheet);
    case prefsWatchlist: return std::make_unique<CPrefsPageWatch>(sheet);
    case prefsBasket: return std::make_unique<CPrefsPageBasket>(sheet);
    case prefsMat: return std::make_unique<CPrefsPageMat>(sheet);
    case prefsAlerts: return std::make_unique<CPrefsPageAlerts>(sheet);
    case prefsOptChain: return std::make_unique<CPrefsPageOptChain>(sheet);
    case prefsForex: return std::make_unique<CPrefsPageForex>(sheet);
    case prefsHotKeys: return std::make_unique<CPrefsPageKeys>(sheet);
    case prefsSounds: return std::make_unique<CPrefsPageSounds>(sheet);
    default: return nullptr;
  }
}
