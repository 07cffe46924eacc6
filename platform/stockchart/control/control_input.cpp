// The control's window messages: painting, and the user's mouse and keys.
// The left button raises LButtonDown and LButtonUp (and Click) and works
// the drawing tools; the right button raises ItemRightClick over an item
// and RButtonUp, then asks the parent for its context menu; the wheel and
// the arrow and page keys scroll (Scroll); Escape ends a drawing tool and
// Delete removes the picked line or series. An indicator or volume series
// dragged into another panel moves there (SeriesMoved).
#include "CStockChartX.h"
#include "hit_test.h"
#include "painter.h"
#include "ui/dc.h"

using namespace stockchart;

namespace {
// Each half is read as signed. While the mouse is captured it can leave the window, and a low word
// of 0xFFFF then means x = -1, not 65535.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
}
// Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Shift gives 3. The high bit of GetKeyState says the key is
// down.
SHORT Modifiers() {
  return static_cast<SHORT>(((GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0) | ((GetKeyState(VK_CONTROL) & 0x8000) ? 2 : 0) |
                            ((GetKeyState(VK_MENU) & 0x8000) ? 4 : 0));
}
SIZE ClientSize(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  GetClientRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}
}  // namespace

void CStockChartX::Paint() {
  PAINTSTRUCT ps;
  // BeginPaint validates the update region. Without the pair, WM_PAINT would keep coming back.
  BeginPaint(m_hwnd, &ps);
  Overlay overlay;
  overlay.band = m_tools.Rubber();
  overlay.cursor = m_cursor;
  overlay.selected = m_selected;
  PaintChart(CDC::FromHandle(ps.hdc), m_model, m_indicators, ClientSize(m_hwnd), overlay);
  EndPaint(m_hwnd, &ps);
}

LRESULT CStockChartX::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = m_hwnd;
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers it all
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnButton(message, PointOf(lParam), wParam);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam), wParam);
      return 0;
    case WM_MOUSELEAVE:
      // No point of the client area is (-1, -1), so the next paint gets a cursor that is off the
      // chart.
      m_cursor = POINT{-1, -1};
      Changed();
      m_events.Fire(DISPID_SCX_MouseLeave, {});
      return 0;
    case WM_MOUSEWHEEL: {
      const auto delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
      // A delta of 240 is two notches. A finer wheel's 40 divides to 0 and is raised to 1, so a
      // small turn still scrolls.
      const LONG notches = std::max<LONG>(1, std::abs(delta) / WHEEL_DELTA);
      // The chart is redrawn only if the range reports a change, but the Scroll event goes out
      // either way.
      if (delta > 0 ? m_model.Range().ScrollLeft(notches) : m_model.Range().ScrollRight(notches, m_model.RecordCount()))
        Changed();
      m_events.Fire(DISPID_SCX_Scroll, {});
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
      OnKey(message, wParam);
      return 0;
    case WM_DESTROY:
      m_tools.Cancel();
      // Later code tests m_hwnd for null to learn that the window has gone, for instance after a
      // sink has run.
      m_hwnd = nullptr;
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void CStockChartX::OnButton(UINT message, POINT at, WPARAM) {
  const Layout layout(m_model, m_indicators, ClientSize(m_hwnd));
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
    SetFocus(m_hwnd);
    // A press outside the panels leaves the active panel as it was.
    if (const PanelArea* area = layout.PanelAt(at.y)) m_model.activePanel = static_cast<LONG>(area->index);
  }
  switch (message) {
    case WM_LBUTTONDOWN:
      m_pressAt = at;
      // Drops a drag whose release never arrived, so that this press cannot finish it.
      m_dragSeries.clear();
      // The tools get the press first, and a series can be dragged only if they decline it. Either
      // way the capture brings the release here even when it happens outside the window.
      if (m_tools.Down(at, layout, m_model)) {
        SetCapture(m_hwnd);
      } else if (const auto hit = HitTest(at, layout, m_model, m_indicators);
                 hit && (hit->type == kIndicatorSeries || hit->type == kVolumeSeries)) {
        // The price series draw together and stay; the others may be dragged.
        m_dragSeries = hit->name;
        SetCapture(m_hwnd);
      }
      Changed();
      m_events.Fire(DISPID_SCX_LButtonDown, {});
      return;
    case WM_LBUTTONUP: {
      // A press on a drawn line that hardly moved is a click on it too.
      const bool tool = (m_tools.Pressed() && !m_tools.Editing()) || m_tools.Rubber().has_value();
      const ToolResult done = m_tools.Up(at, layout, m_model);
      // The capture is kept while the tools still report a press, and is let go only if this
      // window holds it.
      if (GetCapture() == m_hwnd && !m_tools.Pressed()) ReleaseCapture();
      m_events.Fire(DISPID_SCX_LButtonUp, {});
      // The name is taken out of the member before anything else runs, so one drag is finished at
      // most once.
      if (const std::string dragged = std::exchange(m_dragSeries, std::string()); !dragged.empty()) {
        // Looked up now and not at the press, since the model may have changed during the drag or
        // in an LButtonUp sink. A release outside the panels gives no target, and nothing moves.
        const Series* s = m_model.FindSeries(dragged);
        const PanelArea* target = layout.PanelAt(at.y);
        if (s && target) {
          // The old panel is read before MoveSeries changes it, as the event reports both.
          const LONG from = static_cast<LONG>(s->panel), to = static_cast<LONG>(target->index);
          if (m_model.MoveSeries(dragged, target->index)) {
            Changed();
            m_events.Fire(DISPID_SCX_SeriesMoved, {dragged, from, to});
          }
        }
      }
      // Both axes must stay under 3 pixels: from (100, 50) to (102, 48) is a click, to (103, 50)
      // is not.
      if (!tool && std::abs(at.x - m_pressAt.x) < 3 && std::abs(at.y - m_pressAt.y) < 3) {
        // A plain click picks what lies under it.
        const auto hit = HitTest(at, layout, m_model, m_indicators);
        // A click on empty space clears the selection. A line is selected without an event, as
        // SeriesSelected is for series only.
        m_selected = hit ? hit->name : std::string();
        Changed();
        if (hit && IsSeriesType(hit->type)) m_events.Fire(DISPID_SCX_SeriesSelected, {hit->name});
      }
      // Comes after LButtonUp and before Click, so a sink hears of a finished drawing or zoom
      // between the two.
      Finish(done);
      m_events.Fire(DISPID_SCX_Click, {});
      return;
    }
    case WM_RBUTTONDOWN:
      if (const auto hit = HitTest(at, layout, m_model, m_indicators))
        m_events.Fire(DISPID_SCX_ItemRightClick, {hit->type, hit->name, static_cast<LONG>(at.x), static_cast<LONG>(at.y)});
      return;
    case WM_RBUTTONUP: {
      m_events.Fire(DISPID_SCX_RButtonUp, {});
      // As a window's default handling does: the parent shows its menu.
      POINT screen = at;
      ClientToScreen(m_hwnd, &screen);
      // Tested again because an RButtonUp sink may have destroyed the window. The message carries
      // screen coordinates, y in the high word and x in the low, each cut to 16 bits so that a
      // negative x cannot spill into y.
      if (HWND parent = m_hwnd ? GetParent(m_hwnd) : nullptr)
        SendMessage(parent, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd),
                    static_cast<LPARAM>((static_cast<uint16_t>(screen.y) << 16) | static_cast<uint16_t>(screen.x)));
      return;
    }
    default:
      return;
  }
}

// Carries out what the tools report at a button release. The model is changed before an event is
// fired, so a sink that reads the chart finds the new line or range in it.
void CStockChartX::Finish(const ToolResult& done) {
  switch (done.kind) {
    case ToolResult::kLineDrawn: {
      m_model.PutLine(done.line);
      Changed();
      const std::string& name = done.line.name;
      switch (done.line.type) {
        case kTrendLine:
          m_events.Fire(DISPID_SCX_TrendLineDrawn, {name, static_cast<LONG>(done.from.x), static_cast<LONG>(done.from.y),
                                                    static_cast<LONG>(done.to.x), static_cast<LONG>(done.to.y)});
          break;
        case kHorizontalLine:
          m_events.Fire(DISPID_SCX_HorizLineDrawn, {name, static_cast<LONG>(done.line.panel), done.line.value1});
          break;
        case kSpeedLine: m_events.Fire(DISPID_SCX_SpeedLineDrawn, {name}); break;
        case kGannLine: m_events.Fire(DISPID_SCX_GannLineDrawn, {name}); break;
        default: break;
      }
      return;
    }
    case ToolResult::kZoomed:
      // Both ends are set before the redraw and the Zoom event, so neither sees half of the
      // change.
      m_model.Range().PutFirst(done.first, m_model.RecordCount());
      m_model.Range().PutLast(done.last, m_model.RecordCount());
      Changed();
      m_events.Fire(DISPID_SCX_Zoom, {});
      return;
    // Moving an existing line redraws the chart but raises no event of its own.
    case ToolResult::kLineMoved:
      m_model.PutLine(done.line);
      Changed();
      return;
    default:
      return;
  }
}

void CStockChartX::OnMouseMove(POINT at, WPARAM keys) {
  m_cursor = at;
  if (m_tools.Editing()) {
    const Layout layout(m_model, m_indicators, ClientSize(m_hwnd));
    // An edited line is written to the model at each move, so it follows the mouse before the
    // button is released.
    if (auto moved = m_tools.Move(at, layout, m_model)) m_model.PutLine(*moved);
  } else if (m_tools.Rubber()) {
    const Layout layout(m_model, m_indicators, ClientSize(m_hwnd));
    // Here the result is not needed: Paint asks the tools for the rubber band, and the model stays
    // untouched until Up.
    m_tools.Move(at, layout, m_model);
  }
  // Redraws only when something on the chart may follow the cursor. Other moves just raise the
  // event.
  if (m_tools.Rubber() || m_tools.Editing() || m_model.GetLook().crossHairs || m_model.GetLook().displayInfoText)
    Changed();
  m_events.Fire(DISPID_SCX_MouseMove, {static_cast<LONG>(keys & 0xFFFF), static_cast<LONG>(at.x), static_cast<LONG>(at.y)});
}

void CStockChartX::OnKey(UINT message, WPARAM key) {
  const SHORT modifiers = Modifiers();
  const auto code = static_cast<SHORT>(key & 0xFFFF);
  if (message == WM_KEYUP) {
    m_events.Fire(DISPID_SCX_KeyUp, {code, static_cast<SHORT>(1), modifiers});
    return;
  }
  m_events.Fire(DISPID_SCX_KeyDown, {code, modifiers});
  // The window is tested after KeyDown because a sink may have closed it.
  if (!m_hwnd || modifiers != 0) return;  // the container's own keys (Ctrl+Home, Ctrl+arrows)
  // A page is one record less than the range, so a range of 50 moves by 49 and keeps one record in
  // view. A range of 1 still moves by 1.
  const LONG page = std::max<LONG>(1, m_model.Range().Count() - 1);
  bool scrolled = false;
  switch (key) {
    case VK_LEFT: scrolled = true, m_model.Range().ScrollLeft(1); break;
    case VK_RIGHT: scrolled = true, m_model.Range().ScrollRight(1, m_model.RecordCount()); break;
    case VK_PRIOR: scrolled = true, m_model.Range().ScrollLeft(page); break;
    case VK_NEXT: scrolled = true, m_model.Range().ScrollRight(page, m_model.RecordCount()); break;
    case VK_ESCAPE:
      m_tools.Cancel();
      if (GetCapture() == m_hwnd) ReleaseCapture();
      break;
    case VK_DELETE:
      if (!m_selected.empty()) {
        // The selection is emptied before the removal, so neither a removal sink nor the next
        // paint meets a selected name that no longer exists.
        const std::string name = std::exchange(m_selected, std::string());
        // Lines are looked up first. A name that belongs to no line is taken for a series.
        if (const LineObject* line = m_model.FindLine(name)) {
          m_model.RemoveLine(line->type, name);
        } else {
          FireRemoved(m_model.RemoveSeries(name));
        }
      }
      break;
    default:
      // Other keys leave here, without a redraw.
      return;
  }
  Changed();
  if (scrolled) m_events.Fire(DISPID_SCX_Scroll, {});
}
