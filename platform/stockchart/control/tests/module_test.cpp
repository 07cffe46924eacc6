// The control as a container makes it: the module registered into the
// test's registry, the class activated by its id in a single-threaded
// apartment, its window placed in a container's window.
#include <gtest/gtest.h>

#include <zortest/registration.h>

#include "com/objbase.h"
#include "idl/stockchartx.h"
#include "ui/wnd.h"

namespace {

TEST(StockChartXModule, IsActivatedByItsClassAndPlacesItsWindow) {
  ASSERT_TRUE(zortest::Register("libStockChartX.so"));
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  {
    _DStockChartX* chart = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_StockChartX, nullptr, CLSCTX_INPROC_SERVER, IID__DStockChartX,
                               reinterpret_cast<void**>(&chart)),
              S_OK);
    EXPECT_EQ(chart->GetRecordCount(), 0);
    IStockChartXWindow* window = nullptr;
    ASSERT_EQ(chart->QueryInterface(IID_IStockChartXWindow, reinterpret_cast<void**>(&window)), S_OK);
    HWND host = CreateWindowEx(0, "Static", "host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    const RECT r{0, 0, 400, 300};
    HWND hwnd = nullptr;
    ASSERT_EQ(window->CreateControlWindow(host, 269, &r, &hwnd), S_OK);
    EXPECT_EQ(GetParent(hwnd), host);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 269);
    EXPECT_EQ(chart->GethWnd(), static_cast<LONG>(reinterpret_cast<intptr_t>(hwnd)));
    EXPECT_EQ(window->CreateControlWindow(host, 270, &r, &hwnd), E_UNEXPECTED);  // one window per control
    window->Release();
    chart->Release();  // the last reference: the window goes with the control
    EXPECT_FALSE(IsWindow(hwnd));
    DestroyWindow(host);
  }
  CoUninitialize();
}

}  // namespace
