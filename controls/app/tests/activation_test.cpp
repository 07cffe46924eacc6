// The controls module as an installer leaves it: registered into the test's
// registry, a quick-quote control made by our container by class id and by
// ProgID, its ambient properties and events, its unloading.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "axhost/CAxHost.h"
#include "com/atlcom.h"
#include "com/bstr.h"
#include "idl/zorqq.h"
#include "ui/dc.h"
#include "ui/driver.h"
#include "win/registry.h"
#include <zortest/class_keys.h>
#include <zortest/control_module.h>
#include <zortest/free_modules.h>
#include <zortest/mapped.h>
#include <zortest/registration.h>
#include <zortest/snapshot.h>

namespace {

const std::string& kModule = zortest::kControlsModule;
const std::string kClass = "CLSID\\{6ACC92A8-B209-43E7-A416-295086EAF899}";

class Activation : public zortest::ControlModuleTest {
 protected:
  // The size matters to the tests: they expect a client width of 640 and scan 110 rows of pixels.
  HRESULT Make(const std::string& name) { return ControlModuleTest::Make(name, RECT{0, 0, 640, 110}); }
  // A late-bound call as a host without the interface's declaration makes.
  HRESULT PutByName(const wchar_t* name, VARIANT value) {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = host.GetControlDispatch()->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    // A property put passes its value as a named argument with this id, hence one argument and one
    // name in params. The variant is a shallow copy, so the caller still owns the string in it and
    // clears it.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return host.GetControlDispatch()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                             nullptr);
  }
};

using zortest::ReadClassesValue;

TEST_F(Activation, RegistersTheControlItsPropertyPageTypeLibraryAndAppId) {
  EXPECT_EQ(ReadClassesValue(kClass), "ZorQQ Control");
  EXPECT_EQ(ReadClassesValue(kClass + "\\ProgID"), "Ravelin.ZorQQCtrl.1");
  EXPECT_EQ(ReadClassesValue(kClass + "\\InprocServer32", "ThreadingModel"), "Apartment");
  // The registry holds the bits in decimal text, as std::to_string writes them.
  EXPECT_EQ(ReadClassesValue(kClass + "\\MiscStatus\\1"), "131473");  // 0x20191
  EXPECT_EQ(ReadClassesValue(kClass + "\\TypeLib"), "{6E992502-1A5E-426A-80C3-8C4D3F8A13D5}");
  EXPECT_EQ(ReadClassesValue(kClass + "\\Version"), "2.0");
  EXPECT_TRUE(zortest::ClassesKeyExists(kClass + "\\Control"));
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorQQCtrl.1\\CLSID"), "{6ACC92A8-B209-43E7-A416-295086EAF899}");
  EXPECT_EQ(ReadClassesValue("Ravelin.ZorQQPropPage.1\\CLSID"), "{602AC860-FE46-4E8F-8539-C557E8DFBF2F}");
  EXPECT_EQ(ReadClassesValue("CLSID\\{602AC860-FE46-4E8F-8539-C557E8DFBF2F}"), "ZorQQ Property Page");
  EXPECT_EQ(ReadClassesValue("TypeLib\\{6E992502-1A5E-426A-80C3-8C4D3F8A13D5}\\2.0"), "ZorQQ ActiveX Control module");
  EXPECT_EQ(ReadClassesValue("AppID\\{F40DE3A5-4142-46B2-9463-0690D03FBA0A}"), "ZorQQ");
  EXPECT_EQ(ReadClassesValue("AppID\\ZorQQ.EXE", "AppID"), "{F40DE3A5-4142-46B2-9463-0690D03FBA0A}");
}

TEST_F(Activation, UnregisteringRemovesTheClassesAndTypeLibraryAndKeepsTheAppId) {
  // The fixture has registered the module already; -u takes that back.
  ASSERT_EQ(zortest::RunRegsvr({"-u", kModule}), 0);
  EXPECT_FALSE(zortest::ClassesKeyExists(kClass));
  EXPECT_FALSE(zortest::ClassesKeyExists("Ravelin.ZorQQCtrl.1"));
  EXPECT_FALSE(zortest::ClassesKeyExists("CLSID\\{602AC860-FE46-4E8F-8539-C557E8DFBF2F}"));
  EXPECT_FALSE(zortest::ClassesKeyExists("TypeLib\\{6E992502-1A5E-426A-80C3-8C4D3F8A13D5}"));
  EXPECT_EQ(ReadClassesValue("AppID\\{F40DE3A5-4142-46B2-9463-0690D03FBA0A}"), "ZorQQ");
}

TEST_F(Activation, TheContainerMakesTheControlByProgIdOrClassIdInAWindowOfItsOwn) {
  // Both spellings must lead to the same control. Destroy at the end of each pass frees the host
  // for the next.
  for (const char* name : {"Ravelin.ZorQQCtrl.1", "{6ACC92A8-B209-43E7-A416-295086EAF899}"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(Make(name), S_OK);
    HWND control = host.GetControlWindow();
    ASSERT_TRUE(control);
    // The windows nest in three levels: the test's window, the container's host window, the
    // control.
    EXPECT_EQ(GetParent(control), host.GetHostWindow());
    EXPECT_EQ(GetParent(host.GetHostWindow()), window.hwnd);
    EXPECT_EQ(host.GetEventsIID(), DIID__DZorQQEvents);
    EXPECT_EQ(host.GetMiscStatus(), 0x20191u);
    RECT r{};
    GetClientRect(control, &r);
    EXPECT_EQ(r.right, 640);
    host.Move(RECT{0, 0, 500, 90});
    GetClientRect(control, &r);
    EXPECT_EQ(r.right, 500) << "the control fills the container's window";
    host.Destroy();
    // The handle was taken before Destroy, so this asks whether that very window is gone.
    EXPECT_FALSE(IsWindow(control));
  }
}

TEST_F(Activation, AnUnknownNameIsRefusedAndLeavesNothing) {
  EXPECT_EQ(Make("Ravelin.NoSuchCtrl.1"), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(Make("{00000000-1111-2222-3333-444444444444}"), REGDB_E_CLASSNOTREG);
  // An opening brace makes the name a class id. One that cannot be parsed gives a different error
  // from a well-formed one that is not registered.
  EXPECT_EQ(Make("{not a class id"), CO_E_CLASSSTRING);
  // A failed Make must leave neither a host window nor any child in the test's window.
  EXPECT_EQ(host.GetHostWindow(), nullptr);
  EXPECT_EQ(GetWindow(window.hwnd, GW_CHILD), nullptr);
}

TEST_F(Activation, TheContainerHearsTheControlsEventsAndItsCaptionFollowsTheSymbol) {
  std::vector<std::pair<DISPID, std::string>> events;
  // Set before the control is made, so events fired during its creation would be recorded too. The
  // size of 1 checked below thus also shows that creation fires none.
  host.SetEventHandler([&](DISPID id, VARIANT* args, UINT count) {
    // An event of another shape is recorded with empty text, so it still counts.
    events.emplace_back(id, count == 1 && args[0].vt == VT_BSTR ? ZorUtf8FromBstr(args[0].bstrVal) : "");
  });
  ASSERT_EQ(Make("Ravelin.ZorQQCtrl.1"), S_OK);
  VARIANT symbol;
  symbol.vt = VT_BSTR;
  symbol.bstrVal = ZorBstrFromUtf8("IBM");
  ASSERT_EQ(PutByName(L"Symbol", symbol), S_OK);
  VariantClear(&symbol);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], std::make_pair(DISPID_ZorQQ_OnSymbolChanged, std::string("IBM")));
  CComQIPtr<_DZorQQ> qq(host.GetControlUnknown());
  ASSERT_TRUE(qq);
  CComBSTR format;
  ASSERT_EQ(qq->get_CaptionFormat(&format), S_OK);
  // The control keeps the format with its placeholder; only the caption has the symbol put in.
  EXPECT_EQ(ZorUtf8FromBstr(format), "Quick Quote - %%Symbol%%");
  // The frame's caption bar shows the caption with the symbol.
  HWND frame = GetWindow(host.GetControlWindow(), GW_CHILD);
  EXPECT_EQ(ZorGetWindowText(frame), "Quick Quote - IBM");
  // A new format takes effect at once with the symbol already set: "QQ %%Symbol%%!" becomes "QQ
  // IBM!".
  EXPECT_EQ(qq->put_CaptionFormat(CComBSTR(L"QQ %%Symbol%%!")), S_OK);
  EXPECT_EQ(ZorGetWindowText(frame), "QQ IBM!");
}

TEST_F(Activation, InDesignModeTheControlDrawsItsNameOnWhite) {
  // Set before Make, so the control finds design mode already on when it is created.
  host.SetAmbientProperty(DISPID_AMBIENT_USERMODE, CComVariant(false));
  ASSERT_EQ(Make("Ravelin.ZorQQCtrl.1"), S_OK);
  // The frame and view are there, but the control's own face is what design mode shows.
  ShowWindow(GetWindow(host.GetControlWindow(), GW_CHILD), SW_HIDE);
  auto image = ZorRenderWindow(window.hwnd);
  ASSERT_TRUE(image);
  // The mask leaves out the top byte and compares the colour only. The point lies in the corner,
  // away from the name.
  EXPECT_EQ(image->Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  // Counts black pixels in columns 200 to 439, the middle of the 640 wide control, where the name
  // is expected.
  int dark = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 200; x < 440; ++x) dark += (image->Pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
  EXPECT_GT(dark, 10) << "the name is drawn";
  // Back in user mode the control leaves its face to the frame and view.
  host.SetAmbientProperty(DISPID_AMBIENT_USERMODE, CComVariant(true));
  // The frame is still hidden, so the changed pixel comes from the control no longer painting its
  // white face.
  image = ZorRenderWindow(window.hwnd);
  EXPECT_NE(image->Pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(Activation, TheModuleStaysLoadedWhileAControlLivesAndExportsItsKeyForwarder) {
  ASSERT_EQ(Make("Ravelin.ZorQQCtrl.1"), S_OK);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(zortest::IsMapped(kModule));
  // RTLD_NOLOAD yields a handle only if the module is already loaded, so this cannot load it by
  // itself. It does add to the load count, which dlclose below has to give back.
  void* module = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(module);
  using Forward = BOOL (*)(MSG*);
  auto forward = reinterpret_cast<Forward>(dlsym(module, "ForwardPreTranslateMessage"));
  ASSERT_TRUE(forward);
  // A key message for the test's own window, which belongs to no control, so the module must leave
  // it to the host.
  MSG other{window.hwnd, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_FALSE(forward(&other)) << "a window outside every control";
  // Escape in the symbol edit is the control's.
  HWND edit = zorui::Find(window.hwnd, 234);
  ASSERT_TRUE(edit);
  MSG escape{edit, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
  EXPECT_TRUE(forward(&escape));
  MSG letter{edit, WM_KEYDOWN, 'A', 1, 0, {}};
  // FALSE tells the host to go on handling the message, so ordinary typing still reaches the edit.
  EXPECT_FALSE(forward(&letter));
  // Has to come before FreeModules, because the count taken by dlopen would keep the module
  // mapped.
  dlclose(module);
  // Ends the control and with it the lock that keeps the module loaded, so the module can go in
  // the next step.
  host.Destroy();
  EXPECT_TRUE(zortest::FreeModules({kModule}).empty());
}

}  // namespace
