// CPositionClient: the owner of position rows, told when a row changed with
// a quote. Called on the owner's (user-interface) thread.
#pragma once

class CPosition;

class CPositionClient {
 public:
  virtual void OnPositionChanged(CPosition* /*row*/) {}

 protected:
  ~CPositionClient() = default;
};
