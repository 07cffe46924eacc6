#include "HostPrefs.h"

#include <cstdio>

HostPrefs::HostPrefs(IZorComMgr* mgr) {
  // Without preferences the session manager says so in its log; the host
  // has nothing to print.
  if (FAILED(mgr->get_Prefs(&m_prefs)) || !m_prefs) return;
  const HRESULT hr = m_printer.Advise(m_prefs);
  m_advised = SUCCEEDED(hr);
  if (!m_advised)
    std::fprintf(stderr, "zorhost: cannot subscribe to the preferences' events: 0x%08X\n", static_cast<uint32_t>(hr));
}

HostPrefs::~HostPrefs() {
  if (m_advised) m_printer.Unadvise(m_prefs);
}
