// The ZorCommon stand-in: checksums, message boxes, splitting, time parsing,
// build stamps and the branded string table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <zortest/temp_dir.h>
#include "win/process.h"
#include "zorcommon/CBrandedResources.h"
#include "zorcommon/CExtensibleMarkupLanguageDocument.h"
#include "ui/driver.h"
#include "zorcommon/CHookedMsgBox.h"
#include "zorcommon/CRegistry.h"
#include "zorcommon/CMapFidToCaption.h"
#include "zorcommon/CSymbolData.h"
#include "zorcommon/CTokenEx.h"
#include "zorcommon/CXVersionInfo.h"
#include "zorcommon/CZorDateTime.h"
#include "zorcommon/DataPath.h"
#include "zorcommon/SecurityType.h"
#include "zorcommon/XMLChecksum.h"
#include "com/bstr.h"
#include "idl/zorquotes.h"
#include "zddll.h"

// Exercises the common library against fixed expected results, from checksums to registry values.
// Much of what it touches is shared by the process: the drivers, the clock offset, the string
// table and the one symbol data instance. Tests that change these set them back before they end,
// and those that need settings or files work in a temporary directory. The stamp on this line is
// built into the test program, and the version test reads it back from the program's own file.
ZOR_BUILD_STAMP("7.8.9");

namespace {

// Binary mode keeps the bytes as given, which the checksums rely on, and the temporary stream
// closes the file by the end of the statement.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(ZorCommonChecksum, StandardCrcAndStampedValue) {
  // This is the published check value of CRC-32 for these nine digits.
  EXPECT_EQ(CalcChecksum("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(CalcChecksum("", 0), 0u);
  // Known values: the server compares them with its own copies.
  std::string bytes;
  // 10240 bytes that run through all 256 byte values forty times, so bytes above 127 are covered
  // as well.
  for (int i = 0; i < 40 * 256; ++i) bytes += static_cast<char>(i % 256);
  EXPECT_EQ(CalcChecksum(bytes.data(), bytes.size()), 0xBBCE3B9Du);
  EXPECT_EQ(CalcChecksum("The quick brown fox jumps over the lazy dog", 43), 0x414FA339u);
  zortest::TempDir dir;
  // A file that cannot be read gives 0, the same as empty input.
  EXPECT_EQ(GetXMLFileChecksum((dir / "missing.xml").c_str()), 0u);
  WriteFile(dir / "plain.xml", "123456789");
  EXPECT_EQ(GetXMLFileChecksum((dir / "plain.xml").c_str()), 0xCBF43926u);
  // With a valid stamp the function returns the stamp itself and not the CRC of the bytes. The
  // high bit is set here, so a signed 32-bit parse would not do.
  WriteFile(dir / "stamped.xml", "<Prefs><Checksum>8000abcd</Checksum></Prefs>");
  EXPECT_EQ(GetXMLFileChecksum((dir / "stamped.xml").c_str()), 0x8000ABCDu);
  // A stamp that is not eight hexadecimal digits counts as plain bytes.
  std::string odd = "<Checksum>12</Checksum>";
  WriteFile(dir / "odd.xml", odd);
  EXPECT_EQ(GetXMLFileChecksum((dir / "odd.xml").c_str()), CalcChecksum(odd.data(), odd.size()));
}

// Answers boxes with preset values and keeps a copy of the last request for checking after the
// call. It does not register itself: a test must set it as the driver and clear it before it goes
// out of scope.
struct Scripted : IZorMessageBoxDriver {
  int answer = IDNO;
  bool notAgain = false;
  int shown = 0;
  ZorMessageBoxRequest last;
  int Answer(const ZorMessageBoxRequest& box) override {
    last = box;
    ++shown;
    return answer;
  }
  bool DoNotShowAgain(const ZorMessageBoxRequest&) override { return notAgain; }
};

// Line breaks between elements are dropped, but those inside text are written as &#10; so the
// document stays on one line without losing content. CDATA cannot hold a character reference, so
// the section with a line break turns into ordinary text, while <z> stays as CDATA.
TEST(ZorCommonXML, DocumentsRenderOnOneLineAndReadBackTheSame) {
  struct Case {
    const char* text;
    const char* rendered;
  } cases[] = {
      {"<a>\n\t<b x=\"1\"/>\n\t<c>v</c>\n</a>\n", "<a><b x=\"1\"/><c>v</c></a>"},
      {"<a>two\nlines&#13;</a>", "<a>two&#10;lines&#13;</a>"},
      {"<a n=\"p&#10;q\"/>", "<a n=\"p&#10;q\"/>"},
      {"<a><![CDATA[x;\ny]]><![CDATA[<z>]]></a>", "<a>x;&#10;y<![CDATA[<z>]]></a>"},
      {"<?xml version=\"1.0\"?>\r\n<a>\r\n<b/></a>", "<?xml version=\"1.0\"?><a><b/></a>"},
  };
  for (const Case& c : cases) {
    CExtensibleMarkupLanguageDocument doc;
    ASSERT_TRUE(doc.Parse(c.text, std::strlen(c.text))) << c.text;
    const std::string rendered = doc.Render();
    EXPECT_EQ(rendered, c.rendered);
    // Parsing the rendered text and rendering again must change nothing, so content escaped once
    // is not escaped a second time.
    CExtensibleMarkupLanguageDocument back;
    ASSERT_TRUE(back.Parse(rendered.data(), rendered.size()));
    EXPECT_EQ(back.Render(), rendered) << "reads back the same";
  }
}

TEST(ZorCommonMessageBox, DefaultButtonWithoutDriverAndScriptedAnswer) {
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("t", "x", MB_OK, 0, -1, nullptr), IDOK);
  // The default-button flag picks by position: the second of Yes and No is No, and the third of
  // Yes, No and Cancel is Cancel.
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("t", "x", MB_YESNO | MB_DEFBUTTON2, 0, -1, nullptr), IDNO);
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("t", "x", MB_OKCANCEL, 0, -1, nullptr), IDOK);
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("t", "x", MB_YESNOCANCEL | MB_DEFBUTTON3, 0, -1, nullptr), IDCANCEL);
  Scripted driver;
  ZorSetMessageBoxDriver(&driver);
  // No default flag is given, so Yes would be the default; getting No shows that the answer came
  // from the driver.
  EXPECT_EQ(CHookedMsgBox::DoMessageBox("Caption", "Text", MB_YESNO | MB_ICONQUESTION, 0, -1, nullptr), IDNO);
  ZorSetMessageBoxDriver(nullptr);
  EXPECT_EQ(driver.last.caption, "Caption");
  EXPECT_EQ(driver.last.text, "Text");
  EXPECT_EQ(driver.last.style, MB_YESNO | MB_ICONQUESTION);
}

TEST(ZorCommonMessageBox, ABoxTheUserAsksNotToSeeAgainAnswersAsHeDidThen) {
  Scripted driver;
  ZorSetMessageBoxDriver(&driver);
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("t", "x", MB_YESNO, 0, 105), IDNO);
  EXPECT_EQ(driver.last.doNotAgainId, 105u);
  EXPECT_FALSE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105));
  // From here the driver says Yes and ticks the box, which stores Yes for id 105. It is then
  // switched to No, so the third call can return Yes only from the stored answer, and the count
  // stays at 2.
  driver.answer = IDYES;
  driver.notAgain = true;
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("t", "x", MB_YESNO, 0, 105), IDYES);
  EXPECT_TRUE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(105));
  driver.answer = IDNO;
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("t", "x", MB_YESNO, 0, 105), IDYES);
  EXPECT_EQ(driver.shown, 2);
  // Other ids, and boxes without one, are still shown.
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("t", "x", MB_YESNO, 0, 0), IDNO);
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("t", "x", MB_YESNO, 0, 106), IDNO);
  EXPECT_EQ(driver.shown, 4);
  // The driver was still ticking the box when id 0 was shown, so this shows that 0 is never
  // remembered.
  EXPECT_FALSE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(0));
  ZorSetMessageBoxDriver(nullptr);
}

// Headless, a box without a box driver is answered by its default button; a
// window driver sees it shown as a dialog.
struct BoxWatcher : IZorWindowDriver {
  BoxWatcher() { ZorSetWindowDriver(this); }
  ~BoxWatcher() override { ZorSetWindowDriver(nullptr); }
  // Fails the test if reached: the box must be answered by its default button before anyone is
  // asked to run it.
  void RunModal(HWND) override { ADD_FAILURE() << "nobody answers a box through the window driver"; }
  // The states are copied while the box exists, because its windows are gone when the test looks
  // at them.
  void Shown(HWND box) override { states = zorui::Snapshot(box); }
  std::vector<ZorWindowState> states;
};

TEST(ZorCommonMessageBox, AWindowDriverSeesTheBoxAsADialog) {
  BoxWatcher watcher;
  EXPECT_EQ(CHookedMsgBox::DoMessageBoxDoNotAgain("Question", "Send <b>now</b>?\n<lb>line</lb>",
                                                  MB_YESNO | MB_DEFBUTTON2, 0, 7),
            IDNO);
  ASSERT_FALSE(watcher.states.empty());
  EXPECT_EQ(watcher.states[0].text, "Question");
  std::vector<std::string> texts;
  // Entry 0 is the dialog itself and the controls follow in order: text, Yes, No, check box. That
  // makes entry 3 the No button examined below. The markup tags are gone from the text but its
  // line break is kept.
  for (size_t i = 1; i < watcher.states.size(); ++i) texts.push_back(watcher.states[i].text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Send now?\nline", "&Yes", "&No", "&Do not show this message again"}));
  EXPECT_EQ(watcher.states[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON) << "the second button is the default";
  EXPECT_TRUE(watcher.states[3].focused) << "Enter presses it";
  EXPECT_FALSE(CHookedMsgBox::IsIgnoredDoNotAgainMessage(7));
  EXPECT_TRUE(zorui::TopLevelWindows().empty()) << "the box is gone";
}

// The pieces always number one more than the separators: three semicolons give four pieces, and
// empty text gives one empty piece. The second result also shows that old contents of the vector
// are replaced, not added to.
TEST(ZorCommonTokens, SplitKeepsEmptyPieces) {
  std::vector<std::string> parts;
  CTokenEx::Split("a;;b;", ";", parts);
  EXPECT_EQ(parts, (std::vector<std::string>{"a", "", "b", ""}));
  CTokenEx::Split("", "|", parts);
  EXPECT_EQ(parts, (std::vector<std::string>{""}));
}

TEST(ZorCommonDateTime, ParsesFixUtcAndEasternTimes) {
  CZorDateTime t;
  ASSERT_TRUE(t.ParseFIXUtcTimestamp("20240115-14:30:00"));
  CZorDateTime e;
  // 9:30 Eastern in January is 14:30 UTC; in July 13:30 UTC.
  ASSERT_TRUE(e.ParseETDateTime("01/15/2024 09:30:00", 0, 1033));
  EXPECT_NEAR(e.GetDATE(), t.GetDATE(), 1e-9);
  ASSERT_TRUE(t.ParseFIXUtcTimestamp("20240715-13:30:00.500"));
  // Either spelling of the Eastern time will do, with a fraction or with AM. The second one lacks
  // the half second, so the comparison below allows one second, written as a fraction of a day.
  ASSERT_TRUE(e.ParseETDateTime("7/15/2024 9:30:00.5", 0, 1033) || e.ParseETDateTime("7/15/2024 9:30 AM", 0, 1033));
  EXPECT_NEAR(e.GetDATE(), t.GetDATE(), 1.0 / 86400);
  // In turn: nothing, a date one digit short, a blank for the dash, month 13, and a time without
  // seconds.
  for (const char* bad : {"", "2024011-14:30:00", "20240115 14:30:00", "20241315-14:30:00", "20240115-14:30"})
    EXPECT_FALSE(t.ParseFIXUtcTimestamp(bad)) << bad;
  EXPECT_FALSE(e.ParseETDateTime(" ", 0, 1033));
  EXPECT_FALSE(e.ParseETDateTime("13/40/2024 10:00", 0, 1033));
}

TEST(ZorCommonDateTime, ServerOffsetMovesTheClock) {
  DATE before = CZorDateTime::GetTickCount();
  // The offset is in seconds and the clock in days, so 86400 must move it by 1.0; the 0.01 allows
  // for time passing between the two readings.
  CZorDateTime::SetServerTimeOffset(86400.0);
  DATE after = CZorDateTime::GetTickCount();
  // Put back at once, since the offset is shared and the checks below read the same clock.
  CZorDateTime::SetServerTimeOffset(0.0);
  EXPECT_NEAR(after - before, 1.0, 0.01);
  DATE date = CZorDateTime::GetCurrentDateOnly();
  EXPECT_EQ(date, std::floor(date));
  EXPECT_LT(CZorDateTime::GetCurrentTimeOnly(), 1.0);
  const std::string zone = CZorDateTime::GetEasternTimeZone();
  EXPECT_TRUE(zone == "EST" || zone == "EDT") << zone;
  LONG et = CZorDateTime::GetETToUTCMinutes();
  // Four hours in summer time, five in standard time; both are accepted because the result depends
  // on the day the test runs.
  EXPECT_TRUE(et == 240 || et == 300) << et;
}

TEST(ZorCommonVersion, ReadsTheBuildStampOfAModuleFile) {
  char self[512];
  ASSERT_GT(ZorGetProgramPath(self, sizeof self), 0u);
  CXVersionInfo info;
  ASSERT_TRUE(info.Load(self));
  EXPECT_EQ(info.GetProductVersion(), "7.8.9");
  EXPECT_FALSE(info.Load("/nonexistent/module.so"));
  // A failed load also clears the version read before, so a stale one cannot be taken for the new
  // file's.
  EXPECT_TRUE(info.GetProductVersion().empty());
}

TEST(ZorCommonBranding, StringBlocksFollowTheTable) {
  std::map<UINT, std::string> table{{601, "a|b"}, {640, "c"}};
  CBrandedResources::SetStringTable(&table);
  // Strings are grouped in blocks of sixteen, numbered id / 16 + 1. Id 601 falls in block 38,
  // which covers 592 to 607, 608 opens block 39, which is empty here, and 640 opens block 41.
  EXPECT_TRUE(CBrandedResources::HasStringBlock(601 / 16 + 1));
  EXPECT_FALSE(CBrandedResources::HasStringBlock(608 / 16 + 1));
  EXPECT_TRUE(CBrandedResources::HasStringBlock(640 / 16 + 1));
  std::string s;
  EXPECT_TRUE(CBrandedResources::LoadString(601, s));
  EXPECT_EQ(s, "a|b");
  EXPECT_FALSE(CBrandedResources::LoadString(602, s));
  // The table is a local passed by pointer, so it is withdrawn before it goes out of scope. Id 601
  // still loads afterwards, so null does not mean having no strings.
  CBrandedResources::SetStringTable(nullptr);
  EXPECT_TRUE(CBrandedResources::LoadString(601, s));
}

TEST(ZorCommonSymbolData, CacheFileChecksumAndForexSymbols) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  // The trailing slash belongs to the setting: the file path expected below is this value followed
  // directly by Data.
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData& data = CSymbolData::GetStaticInstance();
  data.SetUserName("alice");
  EXPECT_EQ(data.GetXMLFilePath(), dir.path() + "/Data/alice-ZorSymbolData.xml");
  EXPECT_EQ(data.GetXMLFileChecksum(), 0u);
  std::vector<std::string> fx;
  EXPECT_FALSE(data.GetAllForexSymbols(fx));
  const std::string xml =
      "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\"/><Symbol Name=\"IBM\" Type=\"EQ\"/>"
      "<Symbol Name=\"USD/JPY\" Type=\"FX\"/></SymbolData>";
  ASSERT_TRUE(data.WriteXML(xml.c_str()));
  // The document carries no stamp, so its checksum is that of its bytes.
  EXPECT_EQ(data.GetXMLFileChecksum(), CalcChecksum(xml.data(), xml.size()));
  ASSERT_TRUE(data.GetAllForexSymbols(fx));
  EXPECT_EQ(fx, (std::vector<std::string>{"EUR/USD", "USD/JPY"}));
  // Emptying the instance first means that the symbols found below come from the file. The user
  // name is set again because the path is built from it.
  data.Reset();
  data.SetUserName("alice");
  EXPECT_TRUE(data.LoadXML());
  EXPECT_TRUE(data.GetAllForexSymbols(fx));
  data.Reset();
}

TEST(ZorCommonSymbolData, ReferenceDataForBuyingPower) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData& data = CSymbolData::GetStaticInstance();
  data.Reset();
  EXPECT_EQ(data.GetIntradayMarginForFutureRoot("/ESZ6"), 0.0);
  ASSERT_TRUE(data.WriteXML(
      "<SymbolData><Symbol Name=\"/E\" Type=\"FUT\" IntradayMargin=\"100\"/>"
      "<Symbol Name=\"/ES\" Type=\"FUT\" IntradayMargin=\"5000\"/><Symbol Name=\"EUR/USD\" Type=\"FX\"/>"
      "<Symbol Name=\"CAT.RY\" Type=\"EQ\" Currency=\"CAD\"/></SymbolData>"));
  // "/ESZ6" starts with both "/E" and "/ES" and takes 5000 from the longer. "/EC" matches only
  // "/E", and "/NQ" matches nothing and gets 0.
  EXPECT_EQ(data.GetIntradayMarginForFutureRoot("/ESZ6"), 5000.0);  // the longest root
  EXPECT_EQ(data.GetIntradayMarginForFutureRoot("/EC"), 100.0);
  EXPECT_EQ(data.GetIntradayMarginForFutureRoot("/NQ"), 0.0);
  std::string pair;
  // The currencies are given in the reverse of the listed order, and the pair comes back as the
  // document spells it.
  EXPECT_TRUE(data.GetProperForexSymbol("USD", "EUR", pair));
  EXPECT_EQ(pair, "EUR/USD");
  EXPECT_FALSE(data.GetProperForexSymbol("GBP", "USD", pair));
  data.SetDefaultSpotRate("USD/CAD", 1.25);
  EXPECT_EQ(data.GetSpotMultiplier("IBM", "USD"), 1.0);
  // CAT.RY is listed in CAD, and with only USD/CAD at 1.25 known the step to USD is 1 / 1.25 =
  // 0.8. IBM has no entry and counts as USD, so going to CAD uses 1.25 directly.
  EXPECT_DOUBLE_EQ(data.GetSpotMultiplier("CAT.RY", "USD"), 0.8);  // the reverse pair's reciprocal
  EXPECT_DOUBLE_EQ(data.GetSpotMultiplier("IBM", "CAD"), 1.25);
  EXPECT_EQ(data.GetSpotMultiplier("IBM", "JPY"), 1.0);  // no rate known
  data.Reset();
}

TEST(ZorCommonSymbolData, DecimalsOfASymbolItsFutureRootOrTwo) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData& data = CSymbolData::GetStaticInstance();
  data.Reset();
  EXPECT_EQ(data.GetMinNumDecimalPlaces("EUR/USD"), 2);
  ASSERT_TRUE(data.WriteXML(
      "<SymbolData><Symbol Name=\"EUR/USD\" Type=\"FX\" Decimals=\"4\"/><Symbol Name=\"/E\" Type=\"FUT\" Decimals=\"3\"/>"
      "<Symbol Name=\"/ES\" Type=\"FUT\" Decimals=\"1\"/><Symbol Name=\"IBM\" Type=\"EQ\"/>"
      "<Symbol Name=\"PENNY\" Type=\"EQ\" Decimals=\"0\"/></SymbolData>"));
  const std::pair<const char*, int> cases[] = {
      {"EUR/USD", 4}, {"/ESZ6", 1}, {"/EC", 3}, {"IBM", 2}, {"XYZ", 2}, {"PENNY", 0}, {"", 2}, {nullptr, 2}};
  for (const auto& [symbol, decimals] : cases)
    EXPECT_EQ(data.GetMinNumDecimalPlaces(symbol), decimals) << (symbol ? symbol : "(null)");
  data.Reset();
}

TEST(ZorCommonSymbolData, FutureStepsAndForexPipPlaces) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  zd_setStringValue("GlobalSettings", "CurrentDirectory", (dir.path() + "/").c_str());
  CSymbolData& data = CSymbolData::GetStaticInstance();
  data.Reset();
  ASSERT_TRUE(data.WriteXML(
      "<SymbolData><Symbol Name=\"/E\" Type=\"FUT\" Increment=\"0.5\"/>"
      "<Symbol Name=\"/ES\" Type=\"FUT\" Increment=\"0.25\"/><Symbol Name=\"EUR/USD\" Type=\"FX\" PipPlaces=\"4\"/>"
      "<Symbol Name=\"USD/JPY\" Type=\"FX\" PipPlaces=\"2\"/><Symbol Name=\"GBP/USD\" Type=\"FX\"/></SymbolData>"));
  EXPECT_EQ(data.GetIncrementForFutureRoot("/ESZ6"), 0.25);  // the longest root
  EXPECT_EQ(data.GetIncrementForFutureRoot("/EC"), 0.5);
  EXPECT_EQ(data.GetIncrementForFutureRoot("/NQ"), 0.0);
  const std::pair<const char*, int> pairs[] = {
      {"EUR/USD", 4}, {"USD/JPY", 2}, {"GBP/USD", 0}, {"AUD/NZD", 0}, {"", 0}, {nullptr, 0}};
  for (const auto& [symbol, places] : pairs)
    EXPECT_EQ(data.GetForexPipPlaces(symbol), places) << (symbol ? symbol : "(null)");

  // A quote record: the document first, else the pair's quote currency.
  struct Quote {
    const char* symbol;
    double ask;
    int places;
  } quotes[] = {{"USD/JPY", 110.25, 2}, {"EUR/JPY", 130.1, 2}, {"AUD/NZD", 1.0712, 4}, {"AUD/NZD", 0, 0},
                {nullptr, 1.1, 0}};
  for (const Quote& q : quotes) {
    QUOTERECORD record{};
    record.bstrSymbol = q.symbol ? ZorBstrFromUtf8(q.symbol) : nullptr;
    record.dAsk = q.ask;
    EXPECT_EQ(data.GetForexPipPlaces(&record), q.places) << (q.symbol ? q.symbol : "(null)") << " " << q.ask;
    // The test owns the string it put in the record and frees it each round; freeing null is
    // allowed.
    SysFreeString(record.bstrSymbol);
  }
  // The cast picks the record overload, since a bare null would fit the text one too.
  EXPECT_EQ(data.GetForexPipPlaces(static_cast<const QUOTERECORD*>(nullptr)), 0);
  data.Reset();
}

TEST(ZorCommonCaptions, EveryOrderCodeHasItsWordAndOthersNone) {
  const CMapFidToCaption& captions = CMapFidToCaption::GetStaticMap();
  EXPECT_STREQ(captions[10000], "Buy");
  EXPECT_STREQ(captions[10002], "Short");
  EXPECT_STREQ(captions[10011], "DAY");
  EXPECT_STREQ(captions[10030], "Limit");
  EXPECT_STREQ(captions[10068], "Trail Stop Limit");
  // Codes without a word give an empty string and not null, which this comparison would tell
  // apart.
  EXPECT_STREQ(captions[0], "");
  EXPECT_STREQ(captions[10099], "");
}

// A leading slash gives 1, a leading plus 2, and three letters, a slash and three letters 3. A
// pair may carry a suffix only after a dot: "EUR/USD.X" is still 3, while "EUR/USDXYZ" drops to 0.
TEST(ZorCommonSecurityType, FromTheSymbolText) {
  const std::pair<const char*, int32_t> cases[] = {
      {nullptr, 0}, {"", 0}, {"IBM", 0}, {"+IBM AB", 2}, {"/ESZ6", 1}, {"EUR/USD", 3}, {"EUR/USD.X", 3},
      {"EUR/US", 0}, {"EURO/USD", 0}, {"EUR/USDXYZ", 0},
  };
  for (const auto& [symbol, type] : cases) EXPECT_EQ(GetSecurityType(symbol), type) << (symbol ? symbol : "(null)");
}

TEST(ZorCommonRegistry, SettingsKeyIsCreatedAndHoldsValues) {
  zortest::TempDir dir;
  dir.UseForRegistry();
  CZorRegistry reg;
  // Opening does not create the key, so it fails until the call below has made it.
  EXPECT_FALSE(reg.Open());
  ASSERT_TRUE(CZorRegistry::VerifyCreateSettingsGlobal());
  ASSERT_TRUE(reg.Open());
  EXPECT_TRUE(reg.SetString("PermsAddr", "a;b"));
  EXPECT_TRUE(reg.SetDWORD("LastLogin", 42));
  std::string s;
  DWORD d = 0;
  EXPECT_TRUE(reg.GetString("PermsAddr", s));
  EXPECT_EQ(s, "a;b");
  EXPECT_TRUE(reg.GetDWORD("LastLogin", d));
  EXPECT_EQ(d, 42u);
  // The value exists but holds text, so reading it as a number fails instead of converting it.
  EXPECT_FALSE(reg.GetDWORD("PermsAddr", d));
  EXPECT_FALSE(reg.GetString("Missing", s));
}

}  // namespace
