/*
 * Puts a charting control in a top-level window and fills it with computed day bars. The
 * constructor runs Show, which creates the control, makes the frame, places the control in it,
 * adds series and values, applies the look and only then shows the window. Show returns the first
 * problem as text, and the constructor prints one line for either outcome. The destructor takes
 * down whatever Show got to, the control's window before the frame.
 */
#include "ChartWindow.h"

#include <cmath>

#include "CChartProperties.h"
#include "ConsoleLines.h"
#include "EventText.h"
#include "com/objbase.h"
#include "ui/controls.h"

namespace {

constexpr SIZE kClient{720, 440};
constexpr int kControlId = 269;
constexpr int kBars = 90;
// A Julian date changes its whole number at noon, so the half puts each bar at midnight.
constexpr double kFirstDay = 2454466.5;  // 1 January 2008

LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// The chart's default look goes to the control as a chart document gives
// it: through an appearance template on the document's control.
class DefaultLook final : public CChartAppearanceDocument {
 public:
  explicit DefaultLook(_DStockChartX* chart) : m_chart(chart) {}
  CComPtr<_DStockChartX> GetChart() override { return m_chart; }
  // Errors arrive through these callbacks, not as a result, so the last text is kept for Show to
  // read after the update.
  void ProcessError(const char* description) override { m_error = description; }
  void ProcessError2(const char* description, const char*, int) override { m_error = description; }
  CChartDataMgr* GetDataMgr() override { return nullptr; }
  CMatPtr<CChartProperties> GetChartProperties() override { return CMatPtr<CChartProperties>(nullptr); }
  const std::string& Error() const { return m_error; }

 private:
  CComPtr<_DStockChartX> m_chart;
  std::string m_error;
};

// Days of a symbol that swings about a slow rise, the same every run.
void AddSampleBars(_DStockChartX& chart, const std::string& symbol) {
  chart.AppendValuesStart();
  double close = 50;
  for (int d = 0; d < kBars; ++d) {
    const double open = close;
    // Depends on the day number alone. Day 0 gives 50 * (1 + 0 + 0.012 + 0.002) = 50.7, which is
    // then the open of day 1.
    close = open * (1 + 0.018 * std::sin(d * 0.7) + 0.012 * std::cos(d * 1.9) + 0.002);
    // The wicks reach 0.6% to 1% beyond the body, so high and low enclose open and close on every
    // bar.
    const double high = std::max(open, close) * (1 + 0.006 + 0.004 * std::fabs(std::sin(d * 2.3)));
    const double low = std::min(open, close) * (1 - 0.006 - 0.004 * std::fabs(std::cos(d * 1.3)));
    const double date = kFirstDay + d;
    chart.AppendValue(symbol + ".open", date, open);
    chart.AppendValue(symbol + ".high", date, high);
    chart.AppendValue(symbol + ".low", date, low);
    chart.AppendValue(symbol + ".close", date, close);
    chart.AppendValue(symbol + ".volume", date, 200000 + 90000 * (1 + std::sin(d * 0.9)));
  }
  chart.AppendValuesStop();
}

}  // namespace

ChartWindow::ChartWindow(const std::string& symbol) {
  if (const std::string problem = Show(symbol); !problem.empty()) {
    PrintLine("ChartFailed reason=" + Quoted(CComBSTR(problem.c_str())));
    return;
  }
  PrintLine("ChartShown symbol=" + Quoted(CComBSTR(symbol.c_str())) + " bars=" + std::to_string(kBars));
}

std::string ChartWindow::Show(const std::string& symbol) {
  CComPtr<IStockChartXWindow> placement;
  HRESULT hr = CoCreateInstance(CLSID_StockChartX, nullptr, CLSCTX_INPROC_SERVER, IID__DStockChartX,
                                reinterpret_cast<void**>(&m_chart));
  if (SUCCEEDED(hr)) hr = m_chart->QueryInterface(IID_IStockChartXWindow, reinterpret_cast<void**>(&placement));
  if (FAILED(hr)) {
    // The control may exist but lack the window interface; releasing it here leaves the destructor
    // nothing to undo.
    m_chart.Release();
    return "no charting control: " + _com_error::DescribeHResult(hr) +
           " (register libStockChartX.so with zorregsvr into this registry folder)";
  }
  // A window class name can be registered only once per process, hence the static.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.lpszClassName = "ZorHostChart";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  RECT frame{0, 0, kClient.cx, kClient.cy};
  AdjustWindowRectEx(&frame, WS_CAPTION, FALSE, 0);
  m_window = CreateWindowEx(0, "ZorHostChart", ("Chart " + symbol).c_str(), WS_POPUP | WS_CAPTION, 60, 60,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
  const RECT client{0, 0, kClient.cx, kClient.cy};
  HWND control = nullptr;
  // When the frame is what failed, hr still holds a success code, so E_FAIL is reported in its
  // place.
  if (!m_window || FAILED(hr = placement->CreateControlWindow(m_window, kControlId, &client, &control)))
    return "no window for the charting control: " + _com_error::DescribeHResult(FAILED(hr) ? hr : E_FAIL);
  try {
    m_chart->PutSymbol(symbol);
    const LONG main = m_chart->AddChartPanel();
    // These names must match the ones AddSampleBars appends to, or the values would not meet their
    // series.
    for (const char* part : {".open", ".high", ".low", ".close"})
      m_chart->AddSeries(symbol + part, SCX_SERIES_CANDLE, main);
    m_chart->AddSeries(symbol + ".volume", SCX_SERIES_VOLUME, m_chart->AddChartPanel());
    AddSampleBars(*m_chart, symbol);
    m_chart->AddIndicatorSeries(0, "Simple Moving Average", main, VARIANT_FALSE);
    // With a client height of 440 this passes 308.
    m_chart->PutPanelY1(1, kClient.cy * 7 / 10);
  } catch (const _com_error& e) {
    return e.Description();
  }
  DefaultLook look(m_chart);
  CChartProperties(&look).UpdateChartProperties();
  if (!look.Error().empty()) return look.Error();
  ShowWindow(m_window, SW_SHOW);
  return {};
}

ChartWindow::~ChartWindow() {
  CComPtr<IStockChartXWindow> placement;
  if (m_chart && SUCCEEDED(m_chart->QueryInterface(IID_IStockChartXWindow, reinterpret_cast<void**>(&placement))))
    placement->DestroyControlWindow();
  // The frame may already be gone by now, so its handle is checked first.
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
  m_chart.Release();
}
