// The file-open dialog in the Win32 shape: a modal dialog of the layer (so
// the window driver answers it in tests, a person on a screen) that shows
// one folder at a time: its sub-folders ("[name]", "[..]" for the one above)
// and its files that match the chosen filter, a file-name edit and the
// filter combo. A double click on a folder, or its name typed and Open,
// goes into it; Open with a file's name ends the dialog with the file's
// full path. On the calling thread.
#pragma once
#include "ui/afxwin.h"

// The dialog's controls.
constexpr int IDC_FILE_FOLDER = 1091;  // the folder shown
constexpr int IDC_FILE_LIST = 1120;
constexpr int IDC_FILE_NAME = 1152;
constexpr int IDC_FILE_TYPES = 1136;

constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  // Pairs of a description and a pattern ("*.wav", several joined by ";"),
  // each ended by a NUL, the list by a second NUL.
  const char* lpstrFilter = nullptr;
  DWORD nFilterIndex = 1;  // 1-based
  // In: the file to start on (its folder is shown, its name typed); out:
  // the chosen file's full path. nMaxFile bytes with the NUL.
  char* lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  const char* lpstrInitialDir = nullptr;  // used when lpstrFile names no folder
  const char* lpstrTitle = nullptr;       // null: "Open"
  DWORD Flags = 0;
  const char* lpstrDefExt = nullptr;  // added to a typed name without an extension
};

extern "C" {
// TRUE when the user chose a file; FALSE when cancelled, or the path does
// not fit lpstrFile.
ZOR_PLATFORM_API BOOL GetOpenFileName(OPENFILENAME* ofn);
}
