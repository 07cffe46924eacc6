// The forex frame's two rows: the board over the order entry. Pure.
#pragma once

struct FXFrameRows {
  int board;       // the board row's height
  int orderEntry;  // the order-entry row's height
};
// The order-entry row takes its suggested height and a 12-pixel margin;
// the board the rest below the caption bar, never less than 12 pixels.
FXFrameRows FXLayoutRows(int clientHeight, int captionHeight, int orderEntryHeight);
