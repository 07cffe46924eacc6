// CBrandedResources: the product's branding: its string table (help and web
// entries among others) and the name of the house route. Any thread; the
// string table may be replaced by a test before it is read.
#pragma once
#include <map>
#include <string>

#include "win/wintypes.h"

class ZOR_PLATFORM_API CBrandedResources {
 public:
  // Brands an application object (nothing to change on this platform).
  void InitApp(void* app);

  // The string of that id; false when the table has none.
  static bool LoadString(UINT id, std::string& out);
  // True when the table holds any string of the block (ids (block-1)*16 to
  // block*16-1), as a resource module holds string blocks.
  static bool HasStringBlock(UINT block);
  // The branded name of the house route.
  static std::string GetZORXName();
  // Puts the house route's branded name in for every "$ZORX$" of the text.
  static void ReplaceBrandedZORXName(std::string& text);
  // The branded product name, which replaces "$APPNAME$" in captions and texts.
  static std::string GetAppName();
  // The brand's supplementary login language: 0 none, 1 Traditional Chinese.
  static int GetLoginLanguage();
  static void SetLoginLanguage(int language);

  // Replaces the string table (null: the built-in one again). The caller
  // keeps the table alive while it is in use.
  static void SetStringTable(const std::map<UINT, std::string>* table);
};
