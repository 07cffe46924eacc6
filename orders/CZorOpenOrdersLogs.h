// The day's trades and allocation logs of the open-order collection: CSV
// files "<user>-ZorTrades<mmddyy>.csv" and "<user>-ZorAllocations<mmddyy>.csv"
// in the working directory's "logs" folder, each with its header line when
// new. Fields holding a comma, a quote or a line end are quoted (doubled
// quotes inside), so no server text can shift a column or add a row; lines
// end with "\r\n". The trades log is flushed when it closes, the allocation
// log after every row. An execution (account and execution id) is written
// once per day, so activity the server sends again after a reconnect adds no
// second row. One lock of its own guards both streams; any thread.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "CSection.h"

// One CSV field as written: quoted when it holds ',', '"', '\r' or '\n'.
std::string CsvField(const std::string& text);
// The fields joined by ',' and ended by "\r\n".
std::string CsvRow(const std::vector<std::string>& fields);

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

  // True the first time of the day for this account and execution id (an
  // empty id: always), and remembers it.
  bool FirstTimeToday(const std::string& account, const std::string& execId);
  // A row for the trades log when it is open (else dropped).
  void WriteTrade(const std::string& row);
  // A row for the allocation log, which is opened if need be; a warning with
  // the row when it cannot be.
  void WriteAllocation(const std::string& row);

 private:
  // Under the lock: opens the day file of that base name for appending and
  // writes the header when the file is new.
  static FILE* OpenDayFile(const char* base, const char* header);

  CSection m_csFiles;
  FILE* m_pTrades = nullptr;
  FILE* m_pAllocations = nullptr;
  std::string m_strAllocDay;  // the day whose allocation file was started
  std::string m_strLoggedDay;
  std::unordered_set<std::string> m_logged;  // "account\nexecId" of m_strLoggedDay
};
