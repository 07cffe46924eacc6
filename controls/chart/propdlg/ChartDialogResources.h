// The dialog resource the chart's property and template dialogs are made
// from: a caption, OK and Cancel; the rest is made at run time.
#pragma once
#include "ui/dialog.h"

namespace chart_dlg {

constexpr int kPropertiesDialog = 228;
constexpr int kTreeColor = 229, kTreeStyle = 230, kTreeSeries = 231;

inline ZorDialogTemplate PropertiesDialogTemplate() {
  ZorDialogTemplate t{kPropertiesDialog, "Properties", 155, 281,
                      {ZorControlAt(ZorControlKind::DefPushButton, IDOK, "OK", 7, 261, 34, 14),
                       ZorControlAt(ZorControlKind::PushButton, IDCANCEL, "Cancel", 49, 261, 34, 14)}};
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
  t.fontFace = "Arial";
  t.fontPoints = 8;
  return t;
}

}  // namespace chart_dlg
