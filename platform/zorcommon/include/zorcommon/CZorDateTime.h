// CZorDateTime: a point in time (an OLE automation DATE in UTC) and the
// suite's clock: the current server time is the wall clock (win/clock.h)
// corrected by the offset the login acknowledgement sets. Values are plain;
// the static functions may be called from any thread.
#pragma once
#include <string>
#include <string_view>

#include "com/comtypes.h"

class ZOR_PLATFORM_API CZorDateTime {
 public:
  CZorDateTime() = default;
  explicit CZorDateTime(DATE utc) : m_dt(utc), m_valid(true) {}

  DATE GetDATE() const { return m_dt; }
  bool IsValid() const { return m_valid; }

  // "YYYYMMDD-HH:MM:SS" with optional ".sss"; false (and invalid) otherwise.
  bool ParseFIXUtcTimestamp(const char* text) { return ParseFIXUtcTimestamp(std::string_view(text ? text : "")); }
  bool ParseFIXUtcTimestamp(std::string_view text);
  // A US Eastern date and time in US English form, "M/D/YYYY H:MM[:SS] [AM|PM]"
  // or "YYYYMMDD HH:MM[:SS]"; a missing time is midnight. flags and lcid are
  // accepted as the caller passes them (0, 1033).
  bool ParseETDateTime(const char* text, DWORD flags, LCID lcid);

  // "YYYYMMDD-HH:MM:SS" with optional ".sss" read as US Eastern time.
  bool ParseFIXETTimestamp(const char* text);
  // The instant for display, as Eastern time or, once the user's settings
  // ask for it, local time: "HH:MM", or "HH:MM:SS" with kDisplaySeconds
  // among the flags; the date "MM/DD/YYYY".
  static constexpr DWORD kDisplaySeconds = 4;
  std::string FormatDisplayTime(DWORD flags) const;
  std::string FormatDisplayDate() const;

  // "YYYYMMDD-HH:MM:SS" of a UTC instant, in UTC and in US Eastern time.
  static void SetLocalDisplayFormat(bool local);
  static bool IsLocalDisplayFormat();

  static std::string FormatFIXUtcTimestamp(DATE utc);
  static std::string FormatFIXEasternTimestamp(DATE utc);
  // The Eastern abbreviation ("EST" or "EDT") in force at the instant.
  static std::string GetEasternTimeZoneAt(DATE utc);

  // Server time: current UTC + offset.
  static DATE GetTickCount();
  static DATE GetCurrentTimeOnly();
  static DATE GetCurrentDateOnly();
  static void SetServerTimeOffset(double seconds);
  static double GetServerTimeOffset();
  // Abbreviations in force now: the process's local zone, and "EST"/"EDT".
  static std::string GetLocalTimeZone();
  static std::string GetEasternTimeZone();
  // Minutes to add to Eastern (local) time to obtain UTC, now.
  static LONG GetETToUTCMinutes();
  static LONG GetLocalToUTCMinutes();

 private:
  DATE m_dt = 0;
  bool m_valid = false;
};
