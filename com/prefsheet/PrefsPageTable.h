// The sheet's pages: which class each page number is, in the order the
// sheet adds them (the order of Back/Next and of the header's list). A
// page built in another folder joins the sheet by its line in
// MakePrefsPage (PrefsPageTable.cpp); a page number that makes no page
// is left out of the sheet.
#pragma once
#include <memory>

#include "CPrefsPageBase.h"

constexpr int kPrefsPageCount = 14;  // prefsGeneral .. prefsMat

// Page numbers in the order the pages are made and added.
extern const enumPrefsPage kPrefsPageOrder[kPrefsPageCount];
// Page numbers in the order Finish writes their values back.
extern const enumPrefsPage kPrefsSaveOrder[kPrefsPageCount];

// The page of that number on the sheet; null for none. Called with the
// preferences lock held (the page copies its values).
std::unique_ptr<CPrefsPageBase> MakePrefsPage(enumPrefsPage page, CPrefsSheet* sheet);
