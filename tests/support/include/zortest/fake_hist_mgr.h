// A fake history manager: keeps what the session manager hands it through
// IZorHistMgrPriv (address and port split as the real one does, trimmed
// credentials, the quote server). Free-threaded, like the real one.
#pragma once
#include <mutex>
#include <string>

#include <zortest/com_fake.h>

#include "idl/zorhist.h"

namespace zortest {

// Cuts blanks at both ends and keeps those inside: for "  a b " a is 2 and b is 4, so three
// characters are copied. Empty or all-blank text finds no first character and gives an empty
// string before substr could be called with npos.
inline std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The fields and their lock are public, so a test can hold the lock while it reads them. It must
// not call the property methods meanwhile: they take the same mutex, which is not recursive.
class CFakeHistMgr : public FakeObjectRoot<CFakeHistMgr>,
                     public IDispatchImpl<IZorHistMgr>,
                     public IZorHistMgrPriv {
 public:
  BEGIN_COM_MAP(CFakeHistMgr)
  COM_INTERFACE_ENTRY(IZorHistMgr)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IZorHistMgrPriv)
  COM_INTERFACE_ENTRY_AGGREGATE(IID_IMarshal, m_pFTM)
  END_COM_MAP()

  HRESULT CreateHistTick(IZorHistTick** out) override { return NoObjects(out); }
  HRESULT CreateHistMinBar(IZorHistMinBar** out) override { return NoObjects(out); }
  HRESULT CreateHistDayBar(IZorHistDayBar** out) override { return NoObjects(out); }

  HRESULT get_RemoteAddress(BSTR* out) override { return Get(address, out); }
  // Splits at the first colon: "host:1800" stores address "host" and port 1800. Without a colon
  // the port keeps its value; with no digits after the colon atoi makes it 0.
  HRESULT put_RemoteAddress(BSTR in) override {
    std::lock_guard<std::mutex> guard(lock);
    std::string text = ZorUtf8FromBstr(in);
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
      // Must come before the resize, which cuts the port off the text.
      port = std::atoi(text.c_str() + colon + 1);
      text.resize(colon);
    }
    address = Trimmed(text);
    return S_OK;
  }
  HRESULT get_RemotePort(LONG* out) override {
    std::lock_guard<std::mutex> guard(lock);
    *out = port;
    return S_OK;
  }
  HRESULT put_RemotePort(LONG in) override {
    std::lock_guard<std::mutex> guard(lock);
    port = in;
    return S_OK;
  }
  HRESULT put_Password(BSTR in) override { return Put(password, in); }
  HRESULT get_UserName(BSTR* out) override { return Get(userName, out); }
  HRESULT put_UserName(BSTR in) override { return Put(userName, in); }
  HRESULT SetQuotes(IZorQuotes* q) override {
    std::lock_guard<std::mutex> guard(lock);
    // The smart pointer takes its own reference and drops the one on an earlier server; null just
    // clears it.
    quotes = q;
    return S_OK;
  }

  std::mutex lock;
  std::string address, userName, password;
  LONG port = 1776;
  CComPtr<IZorQuotes> quotes;

 private:
  template <class T>
  static HRESULT NoObjects(T** out) {
    // Clears the result even though the call fails, so a caller never sees a stale pointer.
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT Get(const std::string& field, BSTR* out) {
    std::lock_guard<std::mutex> guard(lock);
    *out = ZorBstrFromUtf8(field.c_str());
    return S_OK;
  }
  HRESULT Put(std::string& field, BSTR in) {
    std::lock_guard<std::mutex> guard(lock);
    field = Trimmed(ZorUtf8FromBstr(in));
    return S_OK;
  }
};

}  // namespace zortest
