// An account dragged between the suite's windows: its key ("bank;branch;
// customer;account") in the suite's own format "ZorDragAccount". A drag
// source caches it (CacheDragDropAccount); a drop target reads it
// (GetDragDropAccount). Owner thread of the drag.
#pragma once
#include <string>

#include "ui/oledata.h"

ZOR_PLATFORM_API void CacheDragDropAccount(COleDataSource& source, const std::string& key);
// TRUE when the data carries an account key: a printable text without
// blanks of at most 255 characters within its block; the key then.
ZOR_PLATFORM_API BOOL GetDragDropAccount(COleDataObject* data, std::string& key);
