/*
 * Opens a libcanberra context at the first request and plays each sound under one event id, so
 * that a new sound can cancel the last. A request ends in one of three ways: the sound is handed
 * over, the one file is refused, or the whole output goes quiet for the rest of the object's life
 * and answers as if it had played.
 */
#include "CanberraOutput.h"

#include <canberra.h>

#include "zddll.h"

namespace {
// The one sound an order event plays; a new one cancels it.
constexpr uint32_t kEventSound = 1;
}  // namespace

CanberraOutput::~CanberraOutput() {
  if (m_context) ca_context_destroy(m_context);
}

// Nothing resets m_quiet, so Open does not try again after this.
void CanberraOutput::GoQuiet(const char* what, int error) {
  zd_sev_msg(ZD_WARNING, "sndPlaySound: no sound output (%s: %s); sounds are recorded in the log only", what,
             ca_strerror(error));
  m_quiet = true;
  if (m_context) ca_context_destroy(m_context);
  m_context = nullptr;
}

bool CanberraOutput::Open() {
  if (m_context) return true;
  if (m_quiet) return false;
  int error = ca_context_create(&m_context);
  if (error != CA_SUCCESS) {
    // Cleared so that GoQuiet finds no context to destroy.
    m_context = nullptr;
    GoQuiet("create", error);
    return false;
  }
  ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "ZOR", nullptr);
  if ((error = ca_context_open(m_context)) != CA_SUCCESS) {
    GoQuiet("open", error);
    return false;
  }
  return true;
}

bool CanberraOutput::Play(const std::string& path) {
  if (!Open()) {
    zd_sev_msg(ZD_TRACE, "sndPlaySound: %s (not heard)", path.c_str());
    return true;
  }
  ca_context_cancel(m_context, kEventSound);
  const int error = ca_context_play(m_context, kEventSound, CA_PROP_MEDIA_FILENAME, path.c_str(),
                                    CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
  if (error == CA_SUCCESS) return true;
  // These errors concern the file, so the context stays for the next sound; other errors count as
  // a lost output.
  if (error == CA_ERROR_NOTFOUND || error == CA_ERROR_CORRUPT || error == CA_ERROR_NOTSUPPORTED ||
      error == CA_ERROR_ACCESS || error == CA_ERROR_IO) {
    zd_sev_msg(ZD_WARNING, "sndPlaySound: cannot play %s: %s", path.c_str(), ca_strerror(error));
    return false;
  }
  GoQuiet("play", error);
  zd_sev_msg(ZD_TRACE, "sndPlaySound: %s (not heard)", path.c_str());
  return true;
}

void CanberraOutput::Stop() {
  if (m_context) ca_context_cancel(m_context, kEventSound);
}
