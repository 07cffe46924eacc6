/*
 * Writes each session manager event to the console as it is delivered. Enumeration values are
 * printed by name where one is listed and as numbers otherwise, and strings pass through Quoted.
 * Only the critical shutdown does more than print: it leaves a flag for the owner and signals the
 * stop event.
 */
#include "ComMgrEventPrinter.h"

#include "ConsoleLines.h"
#include "EventText.h"
#include "com/atlbase.h"

namespace {

// Null for a value not listed, which makes NameOr print the number, so an unexpected server still
// shows in the output.
const char* ServerName(enumServerIndex server) {
  switch (server) {
    case siQuotes: return "siQuotes";
    case siPerms: return "siPerms";
    case siOrders: return "siOrders";
    default: return nullptr;
  }
}

const char* StateName(enumConnectionState state) {
  switch (state) {
    case csNotConnected: return "csNotConnected";
    case csConnecting: return "csConnecting";
    case csConnected: return "csConnected";
    case csLoginSent: return "csLoginSent";
    case csLoggedOn: return "csLoggedOn";
    case csReserved5: return "csReserved5";
    default: return nullptr;
  }
}

// A state of csLoggedOn prints as "csLoggedOn", while a value outside the switch, say 9, prints as
// "9".
std::string NameOr(const char* name, int32_t value) { return name ? name : std::to_string(value); }

}  // namespace

void ComMgrEventPrinter::OnHealthUpdate(enumServerIndex server, enumConnectionState state) {
  PrintLine("OnHealthUpdate server=" + NameOr(ServerName(server), server) +
            " state=" + NameOr(StateName(state), state));
}

// The alert's values as the log keeps them: its event code, severity, the
// date and time the user's display shows, and its message.
void ComMgrEventPrinter::OnAlertAdded(IZorAlert* alert) {
  // The getters below need an object, yet the event itself is still worth its line.
  if (!alert) {
    PrintLine("OnAlertAdded alert=none");
    return;
  }
  // Preset, so that a number a getter leaves untouched prints as 0.
  LONG event = 0, severity = 0;
  CComBSTR date, time, message;
  alert->get_Event(&event);
  alert->get_Severity(&severity);
  alert->get_Date(&date);
  alert->get_Time(&time);
  alert->get_Message(&message);
  PrintLine("OnAlertAdded event=" + std::to_string(event) + " severity=" + std::to_string(severity) +
            " date=" + Quoted(date) + " time=" + Quoted(time) + " message=" + Quoted(message));
}

void ComMgrEventPrinter::OnLogonSucceed() { PrintLine("OnLogonSucceed"); }

void ComMgrEventPrinter::OnLogonDeny(BSTR reason) { PrintLine("OnLogonDeny reason=" + Quoted(reason)); }

void ComMgrEventPrinter::OnCriticalShutdown() {
  PrintLine("OnCriticalShutdown");
  // The flag goes up before the event, so a host that wakes on the event and then asks
  // CriticalShutdownSeen gets true.
  m_bCriticalShutdown = true;
  SetEvent(m_hStop);
}

void ComMgrEventPrinter::OnMATGroupAccountRemoved(BSTR group, BSTR account) {
  PrintLine("OnMATGroupAccountRemoved group=" + Quoted(group) + " account=" + Quoted(account));
}

// The percent is printed unquoted through Number, as in OnMATAccountPercentSet, so both lines read
// the same way.
void ComMgrEventPrinter::OnMATGroupAccountAdded(BSTR group, BSTR account, double percent) {
  PrintLine("OnMATGroupAccountAdded group=" + Quoted(group) + " account=" + Quoted(account) +
            " percent=" + Number(percent));
}

void ComMgrEventPrinter::OnMATGroupsGroupAdded(BSTR group) {
  PrintLine("OnMATGroupsGroupAdded group=" + Quoted(group));
}

void ComMgrEventPrinter::OnMATGroupsGroupRemoved(BSTR group) {
  PrintLine("OnMATGroupsGroupRemoved group=" + Quoted(group));
}

void ComMgrEventPrinter::OnMATGroupsGroupRenamed(BSTR oldName, BSTR newName) {
  PrintLine("OnMATGroupsGroupRenamed old=" + Quoted(oldName) + " new=" + Quoted(newName));
}

void ComMgrEventPrinter::OnMATAccountPercentSet(BSTR group, BSTR account, double percent) {
  PrintLine("OnMATAccountPercentSet group=" + Quoted(group) + " account=" + Quoted(account) +
            " percent=" + Number(percent));
}

void ComMgrEventPrinter::OnHotKeysModified() { PrintLine("OnHotKeysModified"); }

void ComMgrEventPrinter::OnAlertsRefresh() { PrintLine("OnAlertsRefresh"); }
