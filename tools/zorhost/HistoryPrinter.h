// HistoryPrinter: zorhost's --history requests. Once the host is logged in
// it asks the session's history manager for each symbol's records (with
// live updates) and prints, on the host thread as the events arrive, one
// line per record received, oldest first, starting with the record's kind
// (tick, minute or day) and then its fields, then one line per live change
// of the newest record (live=new or live=update), and HistoryError for a
// request that failed. Receives the manager's _IZorHistEvents without the
// free-threaded marshaler; the owner creates, starts and stops it on the
// host thread.
#pragma once
#include <memory>
#include <vector>

#include "CHistSink.h"
#include "HostOptions.h"
#include "com/atlbase.h"
#include "idl/zorhist.h"

class HistoryPrinter : public HistEvents {
 public:
  explicit HistoryPrinter(IZorHistMgr* mgr);
  ~HistoryPrinter();
  HistoryPrinter(const HistoryPrinter&) = delete;
  HistoryPrinter& operator=(const HistoryPrinter&) = delete;

  // Sends the requests (their ids count from 1); prints why one cannot go.
  void Request(const std::vector<HistoryRequest>& requests);
  // Ends every live update and lets the objects go.
  void Stop();

  void Hist_OnDataEvent(LONG requestId, IDispatch* hist, LONG evt) override;
  void Hist_OnError(LONG requestId, IDispatch* hist, LONG err) override;

 private:
  struct Item {
    HistoryRequest request;
    CComPtr<IZorHistBase> object;
  };
  const Item* Find(IDispatch* hist) const;

  CComPtr<IZorHistMgr> m_spMgr;
  CHistSink<HistoryPrinter> m_sink;
  bool m_advised = false;
  std::vector<Item> m_items;
};
