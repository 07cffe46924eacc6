// The day's trades and allocation logs of the open-order collection: CSV
// files "<user>-ZorTrades<mmddyy>.csv" and "<user>-ZorAllocations<mmddyy>.csv"
// in the working directory's "logs" folder, each with its header line when
// new. Fields holding a comma, a quote or a line end are quoted (doubled
// quotes inside), so no server text can shift a column or add a row; lines
// end with "\r\n". Every row is flushed as it is written, so a crash loses
// none. A row the day's files already hold stands for one execution logged
// before (by this process or an earlier one) and is not written again until
// the trading state starts anew: activity sent again after a reconnect, and a
// journal replayed after a restart, add only the rows the files lack. The
// trades file of the local day before counts too, as one Eastern trading day
// can span two local dates. One lock of its own guards both streams and the
// counts; any thread. Rows are written, and a file is read and cut, under a
// lock on the file, as another process of the user may write to it too.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "CSection.h"

// `row` becomes the fields joined by ',' and ended by "\r\n", each quoted
// when it holds ',', '"', '\r' or '\n'.
void CsvRow(std::string& row, std::initializer_list<std::string_view> fields);

class OpenOrderLogs {
 public:
  ~OpenOrderLogs();

  void OpenTradesLog();
  void CloseTradesLog();
  void OpenAllocLog();
  void CloseAllocLog();
  // Closes the allocation log and deletes today's file, the first time of
  // the day only: a later logon the same day keeps the rows written so far.
  // False (and a warning) when the file could not be deleted.
  bool DeleteAllocLog();

  // A row for the trades log when it is open (else dropped), unless the
  // files hold it for an execution not matched yet.
  void WriteTrade(const std::string& row);
  // A row for the allocation log, which is opened if need be, unless the
  // file holds it likewise; a warning with the row when it cannot be opened.
  void WriteAllocation(const std::string& row);
  // The trading state starts anew (its collections were emptied): every row
  // the files hold stands for an execution still to come again.
  void ForgetMatches();

 private:
  // Each row text: how many times the files hold it, and how many of those
  // stand for an execution of the present trading state.
  struct RowCount {
    int32_t held = 0, matched = 0;
  };
  using Rows = std::unordered_map<std::string, RowCount>;
  // Under the lock: counts the whole rows of a CSV file into `rows`; with
  // `repair`, a last row cut short is cut off the file.
  static void CountRows(const std::string& path, bool repair, Rows& rows);
  // Under the lock: opens the day file of that base name for the day of the
  // wall clock's instant `unixMs` for appending, writes the header when the
  // file is new, and counts the rows it holds.
  static FILE* OpenDayFile(int64_t unixMs, const char* base, const char* header, Rows& rows);
  // Under the lock: false when the row stands for an execution logged
  // before; else true, and the row is counted as written.
  static bool TakeRow(Rows& rows, const std::string& row);
  // One write() of the whole row under the file's lock: nothing of it
  // waits in a buffer when the call returns.
  static void Write(FILE* file, const std::string& row);

  CSection m_csFiles;
  FILE* m_pTrades = nullptr;
  FILE* m_pAllocations = nullptr;
  Rows m_tradeRows, m_allocationRows;
  std::string m_strAllocDay;  // the day whose allocation file was started
};
