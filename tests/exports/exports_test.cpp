// The dynamic symbol table of each module holds its entry points and nothing
// else, so two modules' copies of shared code can never interpose and no
// unique object keeps a module from unloading. The platform libraries export
// their own API, never the standard library's instances.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <zortest/subprocess.h>

namespace {

// Every defined dynamic symbol of a library, with its nm type letter
// ('u' marks a unique object).
std::map<std::string, char> DefinedDynamicSymbols(const std::string& library) {
  std::map<std::string, char> symbols;
  const zortest::ProgramRun nm =
      zortest::RunProgram({"/usr/bin/env", "nm", "-D", "--defined-only", "--format=posix", library});
  std::istringstream lines(nm.output);
  for (std::string text; std::getline(lines, text);) {
    const size_t space = text.find(' ');
    if (space == std::string::npos || space + 1 >= text.size()) continue;
    symbols[text.substr(0, space)] = text[space + 1];
  }
  return symbols;
}

std::set<std::string> Names(const std::map<std::string, char>& symbols) {
  std::set<std::string> names;
  for (const auto& [name, type] : symbols) names.insert(name);
  return names;
}

std::string Demangled(const std::string& name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || text == nullptr) return name;
  std::string result(text);
  std::free(text);
  return result;
}

// True when the demangled name names an entity of the standard library: its
// own qualified name, with parameter lists and template arguments left out
// (where std types may stand in our own API), is in std or __gnu_cxx.
bool NamesStandardLibraryEntity(const std::string& demangled) {
  std::string outer;
  int depth = 0;
  for (char c : demangled) {
    if (c == '(' || c == '<') ++depth;
    if (depth == 0) outer += c;
    if ((c == ')' || c == '>') && depth > 0) --depth;
  }
  return outer.find("std::") != std::string::npos || outer.find("__gnu_cxx::") != std::string::npos;
}

const std::set<std::string> kComServer = {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer",
                                          "DllUnregisterServer"};

std::set<std::string> ZddllExports() {
  std::set<std::string> names = {
      "zd_msg", "zd_sev_msg", "zor_getDisplaySeverity", "zor_getWriteSeverity", "zor_setSeverities",
      "zd_getWorkingDirectory", "zd_getInstallType", "zd_getIntValue", "zd_getBooleanValue", "zd_getStringValue",
      "zd_setIntValue", "zd_setBooleanValue", "zd_setStringValue", "ZOR_FormatPrice", "ZOR_FormatPriceEx",
      "ZOR_FormatLong", "ZOR_FormatMoney", "zor_encryptString", "zor_decryptString", "zor_hashString",
      "zor_getBestLayout"};
  if (ZDDLL_JAVA_ENTRY) names.insert("Java_zddllLogger_zddll_callZDmsg");
  return names;
}

struct Module {
  const char* path;
  std::set<std::string> exports;
};

const char* const kPlatformLibraries[] = {ZORWIN_PATH, ZOROLE_PATH, ZORUI_PATH, ZORMFC_PATH, ZORIPC_PATH, ZORCOMMON_PATH,
                                          ZORAXHOST_PATH, ZORWINMM_PATH};

std::vector<Module> Modules() {
  std::set<std::string> testModule = kComServer;
  testModule.insert("ZorTestStartWaitingThread");
  // The controls module also hands hosts its key forwarder, undecorated.
  std::set<std::string> controlsModule = kComServer;
  controlsModule.insert("ForwardPreTranslateMessage");
  return {
      {ZDDLL_PATH, ZddllExports()},
      {ZORCOM_PATH, kComServer},
      {ZORORDERS_PATH, kComServer},
      {ZORHIST_PATH, kComServer},
      {ZORQUOTE_PATH, kComServer},
      {STOCKCHARTX_PATH, kComServer},
      {ZORSMOE_PATH, kComServer},
      {ZORQQ_PATH, controlsModule},
      {ZORCOMFAKES_PATH, kComServer},
      {ZORFAKEMOD_PATH, kComServer},
      {ZORTESTMOD_PATH, testModule},
      {ZORSINKMOD_PATH, kComServer},
      {CODEC_SESSION_PATH, {"zormsg_session_convert"}},
      {CODEC_ORDER_PATH, {"zormsg_order_convert"}},
      {ZORHOST_SESSION_PATH, {"zorhost_run"}},
      {UNLOAD_MODULE_PATH, {"RegisterUnloadCleanup"}},
  };
}

TEST(Exports, EachModuleExportsExactlyItsEntryPoints) {
  for (const Module& module : Modules()) {
    SCOPED_TRACE(module.path);
    EXPECT_EQ(Names(DefinedDynamicSymbols(module.path)), module.exports);
  }
}

// A thread-local object with a destructor makes the C++ runtime hold its
// module loaded until every thread that touched the object has ended.
TEST(Exports, NoUnloadableModuleWaitsForThreadsToEnd) {
  for (const char* module :
       {ZDDLL_PATH, ZORCOM_PATH, ZORORDERS_PATH, ZORHIST_PATH, ZORQUOTE_PATH, STOCKCHARTX_PATH, ZORSMOE_PATH, ZORQQ_PATH}) {
    SCOPED_TRACE(module);
    const zortest::ProgramRun nm =
        zortest::RunProgram({"/usr/bin/env", "nm", "-D", "--undefined-only", "--format=posix", module});
    EXPECT_FALSE(nm.output.empty());
    EXPECT_EQ(nm.output.find("__cxa_thread_atexit"), std::string::npos);
  }
}

TEST(Exports, PlatformLibrariesExportNoStandardLibraryEntityAndNoUniqueObject) {
  for (const char* library : kPlatformLibraries) {
    SCOPED_TRACE(library);
    const std::map<std::string, char> symbols = DefinedDynamicSymbols(library);
    EXPECT_FALSE(symbols.empty()) << "a platform library exports its API";
    for (const auto& [name, type] : symbols) {
      const std::string demangled = Demangled(name);
      EXPECT_NE(type, 'u') << demangled;
      EXPECT_FALSE(NamesStandardLibraryEntity(demangled)) << demangled;
    }
  }
}

// A shared library added to the build is checked here too, as a module or a
// platform library.
TEST(Exports, EveryBuiltLibraryIsChecked) {
  std::set<std::filesystem::path> known(std::begin(kPlatformLibraries), std::end(kPlatformLibraries));
  for (const Module& module : Modules()) known.insert(module.path);
  for (const auto& entry : std::filesystem::directory_iterator(ZOR_LIB_DIR)) {
    if (entry.path().extension() != ".so") continue;
    EXPECT_TRUE(known.count(entry.path())) << entry.path() << ": not checked here (new, or left from an older build)";
  }
}

// The check above must tell the standard library's instances from our API
// that merely takes standard types.
TEST(Exports, StandardLibraryEntitiesAreToldFromApiTakingStandardTypes) {
  const std::pair<const char*, bool> cases[] = {
      {"ZorRuntimeFileFor(char const*, std::__cxx11::basic_string<char> const&)", false},
      {"typeinfo for ManualTimerClock", false},
      {"CFoo<std::string>::Bar()", false},
      {"std::_Sp_make_shared_tag::_S_ti()::__tag", true},
      {"bool std::__detail::__raise_and_add<unsigned int>(unsigned int&, int, unsigned char)", true},
      {"typeinfo name for std::_Sp_counted_base<(__gnu_cxx::_Lock_policy)2>", true},
      {"vtable for std::_Sp_counted_ptr_inplace<RealTimerClock, std::allocator<void>, (__gnu_cxx::_Lock_policy)2>",
       true},
      {"__gnu_cxx::__normal_iterator<char*, std::string>::operator++()", true},
  };
  for (const auto& [demangled, standard] : cases) EXPECT_EQ(NamesStandardLibraryEntity(demangled), standard) << demangled;
}

}  // namespace
