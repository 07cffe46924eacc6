/*
 * Maps the markets NNM and SCM to NAS and returns other names unchanged.
 */
#include "zorcommon/MarketNames.h"

std::string TierMarketToMainMarket(const std::string& market) {
  if (market == "NNM" || market == "SCM") return "NAS";
  return market;
}
