/*
 * Makes BSTR results, the resource and joining forms both ending in the text form of SetBSTR, and
 * display texts from FIX timestamps through CZorDateTime.
 */
#include "BstrHelpers.h"

#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CZorDateTime.h"

BOOL SetBSTR(const std::string& text, BSTR* out) {
  if (!out) return FALSE;
  BSTR fresh = ZorBstrFromUtf8(text);
  // *out must be null or a valid BSTR on entry, as it is freed here.
  if (*out) SysFreeString(*out);
  *out = fresh;
  return TRUE;
}

BOOL SetBSTR(UINT id, BSTR* out) {
  std::string text;
  CBrandedResources::LoadString(id, text);
  return SetBSTR(text, out);
}

BOOL PipeAppendBSTR(const std::string& text, BSTR* out) {
  if (!out) return FALSE;
  if (!*out || SysStringLen(*out) == 0) return SetBSTR(text, out);
  if (text.empty()) return TRUE;
  // The old text is copied out before SetBSTR frees it; "A" and "B" give "A|B".
  return SetBSTR(ZorUtf8FromBstr(*out) + "|" + text, out);
}

std::string GetDisplayTimeFromFixETDateTime(const std::string& timestamp) {
  CZorDateTime t;
  // Flags 5: the time of day with its seconds.
  return t.ParseFIXETTimestamp(timestamp.c_str()) ? t.FormatDisplayTime(5) : std::string();
}

std::string GetDisplayDateFromFixETDateTime(const std::string& timestamp) {
  CZorDateTime t;
  return t.ParseFIXETTimestamp(timestamp.c_str()) ? t.FormatDisplayDate() : std::string();
}
