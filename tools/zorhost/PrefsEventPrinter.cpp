/*
 * Formats each preferences event as one console line, with list names quoted, and counts the
 * OnPrefsChanged events for Changes().
 */
#include "PrefsEventPrinter.h"

#include "ConsoleLines.h"
#include "EventText.h"

void PrefsEventPrinter::Prefs_OnPrefsChanged() {
  ++m_changes;
  PrintLine("OnPrefsChanged");
}

void PrefsEventPrinter::Named(const char* event, BSTR name) { PrintLine(std::string(event) + " name=" + Quoted(name)); }

void PrefsEventPrinter::Renamed(const char* event, BSTR from, BSTR to) {
  PrintLine(std::string(event) + " old=" + Quoted(from) + " new=" + Quoted(to));
}
