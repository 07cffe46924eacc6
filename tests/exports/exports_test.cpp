// The dynamic symbol table of each module holds its entry points and nothing
// else, so two modules' copies of shared code can never interpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only --format=posix '" + library + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[1024];
  while (fgets(line, sizeof line, pipe) != nullptr) {
    std::string name(line);
    name = name.substr(0, name.find(' '));
    // Toolchain and sanitizer runtime symbols begin with an underscore.
    if (!name.empty() && name[0] != '_') names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST(Exports, ZddllExportsOnlyItsCFunctions) {
  std::set<std::string> expected = {
      "zd_msg", "zd_sev_msg", "zor_getDisplaySeverity", "zor_getWriteSeverity", "zor_setSeverities",
      "zd_getWorkingDirectory", "zd_getInstallType", "zd_getIntValue", "zd_getBooleanValue", "zd_getStringValue",
      "zd_setIntValue", "zd_setBooleanValue", "zd_setStringValue", "ZOR_FormatPrice", "ZOR_FormatPriceEx",
      "ZOR_FormatLong", "ZOR_FormatMoney", "zor_encryptString", "zor_decryptString", "zor_hashString",
      "zor_getBestLayout"};
  std::set<std::string> actual = DefinedDynamicSymbols(ZDDLL_PATH);
  // The Java entry exists when the build found a JDK.
  actual.erase("Java_zddllLogger_zddll_callZDmsg");
  EXPECT_EQ(actual, expected);
}

TEST(Exports, ComModulesExportOnlyTheInProcessServerEntryPoints) {
  const std::set<std::string> expected = {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer",
                                          "DllUnregisterServer"};
  for (const char* module : {ZORCOM_PATH, ZORQUOTE_PATH}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(DefinedDynamicSymbols(module), expected);
  }
}

}  // namespace
