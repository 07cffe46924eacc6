// Module resources: registered bytes found again by module, type and name.
#include <gtest/gtest.h>

#include <cstring>

#include "win/process.h"
#include "win/resource.h"

namespace {

// Registered with strlen as the size, so the 13 characters are stored without the terminating
// null.
const char kPicture[] = "picture bytes";
const char kOther[] = "other";

// A module is looked up by an address inside it, and this function's own address serves for the
// test program.
HMODULE ThisProgram() { return ZorModuleOf(reinterpret_cast<const void*>(&ThisProgram)); }

// Goes through the usual sequence of find, load, lock and size. The text is built from pointer and
// size because the bytes have no terminating null. "(none)" stands for a resource that was not
// found.
std::string Bytes(HMODULE module, const char* name, const char* type) {
  HRSRC found = FindResource(module, name, type);
  if (!found) return "(none)";
  const void* data = LockResource(LoadResource(module, found));
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

TEST(ResourceTest, FindsByModuleTypeAndNameUntilTheModuleWithdrawsThem) {
  const HMODULE program = ThisProgram();
  // The address of a library function gives the library's module. It must differ from the
  // program's, or the lookups by module below would prove nothing.
  const HMODULE library = ZorModuleOf(reinterpret_cast<const void*>(&FindResource));
  ASSERT_NE(program, nullptr);
  ASSERT_NE(library, nullptr);
  ASSERT_NE(program, library);
  EXPECT_EQ(ZorModuleOf(nullptr), nullptr);
  // The link leads to the running program, so a path and an address must end at the same handle.
  EXPECT_EQ(ZorModuleFromPath("/proc/self/exe"), program);
  char path[4096];
  ASSERT_GT(ZorGetModulePath(reinterpret_cast<const void*>(&FindResource), path, sizeof path), 0u);
  EXPECT_EQ(ZorModuleFromPath(path), library);
  EXPECT_EQ(ZorModuleFromPath("/no/such/module.so"), nullptr);

  ASSERT_TRUE(ZorAddResource(program, "PNG", MAKEINTRESOURCE(450), kPicture, std::strlen(kPicture)));
  ASSERT_TRUE(ZorAddResource(program, RT_HTML, "Page.HTM", kOther, std::strlen(kOther)));
  // Same type and number as the first resource, but registered for the null module with other
  // bytes. The lookups below find both, so the two tables are separate.
  ASSERT_TRUE(ZorAddResource(nullptr, "png", MAKEINTRESOURCE(450), kOther, std::strlen(kOther)));

  EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(450), "png"), kPicture);  // names and types without case
  EXPECT_EQ(Bytes(program, "page.htm", RT_HTML), kOther);
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCE(450), "PNG"), kOther);  // the program's own table
  // The library has registered nothing, and a lookup in it must not fall back to the program's
  // resources.
  EXPECT_EQ(Bytes(library, MAKEINTRESOURCE(450), "PNG"), "(none)");
  EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(451), "PNG"), "(none)");
  EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(450), RT_RCDATA), "(none)");
  EXPECT_EQ(Bytes(program, "450", "PNG"), "(none)");  // a number is no text

  // A second registration replaces the first, under the same handle.
  HRSRC before = FindResource(program, MAKEINTRESOURCE(450), "PNG");
  // The handle found just before stays valid across the replacement and leads to the new bytes, so
  // code that kept it needs no second lookup.
  ASSERT_TRUE(ZorAddResource(program, "PNG", MAKEINTRESOURCE(450), kOther, std::strlen(kOther)));
  EXPECT_EQ(FindResource(program, MAKEINTRESOURCE(450), "PNG"), before);
  EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(450), "PNG"), kOther);

  ZorRemoveResources(program);
  EXPECT_EQ(Bytes(program, MAKEINTRESOURCE(450), "PNG"), "(none)");
  EXPECT_EQ(LoadResource(program, before), nullptr);  // a withdrawn handle reads nothing
  EXPECT_EQ(SizeofResource(program, before), 0u);
  // Withdrawing the program's resources leaves those registered under the null module in place.
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCE(450), "PNG"), kOther);
  // A resource without a type is refused, even though its name and data are given.
  EXPECT_FALSE(ZorAddResource(program, nullptr, "x", kOther, 1));
}

}  // namespace
