/*
 * Splits a client height into two rows, whose sum can exceed it when the client is short.
 */
#include "FXFrameLayout.h"

#include <algorithm>

FXFrameRows FXLayoutRows(int clientHeight, int captionHeight, int orderEntryHeight) {
  FXFrameRows rows{};
  if (clientHeight <= 0) return rows;
  rows.orderEntry = std::max(orderEntryHeight + 12, 12);
  rows.board = std::max(clientHeight - orderEntryHeight - 12 - captionHeight, 12);
  return rows;
}
