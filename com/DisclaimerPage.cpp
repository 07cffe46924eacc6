// The market-data disclaimer page the login dialog shows, a resource of the
// session module (RT_HTML "RTDATA-DISCLAIMER.HTM", Windows-1252 text).
#include "DisclaimerPage.h"

#include <cstring>

#include "win/resource.h"

namespace {
const char kPage[] = R"htm(
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>Realtime Data Disclaimer</title>
<style>
.outbar { font: bold 9.1pt tahoma; color: '#ffffff'; text-align: right; background-color: '#808080'; height: 18px; }
.ticker { font: 8.2pt tahoma; position: absolute; z-index: -5; padding: 10px; letter-spacing: 1;}
.lt { font: 7.9pt tahoma; color: '#808080'; padding: 4px 0px; letter-spacing: 1; }
</style>
<script language="JavaScript">
var tickerTop = 150;
function scrollTicker() {
  var t = document.getElementById("ticker");
  if (tickerTop > -120) {
    tickerTop -= 1;
  } else {
    tickerTop = document.body.clientHeight;
  }
  t.style.top = tickerTop + "px";
}
function layout() {
  document.getElementById("outbar").style.width = document.body.clientWidth + "px";
  document.getElementById("ticker").style.width = (document.body.clientWidth - 14) + "px";
}
window.onresize = layout;
window.onload = function () { layout(); setInterval(scrollTicker, 35); };
</script>
</head>
<body scroll="no" leftmargin="0" topmargin="0" marginwidth="0" marginheight="0" style="overflow: hidden; margin: 0px;">
<div id="outbar" class="outbar">Realtime Data Disclaimer&nbsp;</div>
<div id="ticker" class="ticker" style="top: 150px;">
<div>By using this service you receive real-time market data on the following conditions, which the
exchanges and markets that supply the data set for every user:</div>
<div class="lt">1. The markets reserve all rights to their data, and to every copy of it.</div>
<div class="lt">2. The markets do not guarantee the timeliness, sequence, accuracy or completeness of the data.</div>
<div class="lt">3. The markets are not liable for any loss arising from the data, from a delay in it or from its absence.</div>
<div class="lt">4. The data is for your personal, non-commercial use only.</div>
<div class="lt">5. The data may not be used to create or run any investment product without a separate written
agreement with the markets.</div>
</div>
</body>
</html>
)htm";
}  // namespace

const char* DisclaimerPageText() { return kPage + 1; }  // from the line after the literal's opening

bool RegisterDisclaimerPage(HMODULE module) {
  return ZorAddResource(module, RT_HTML, kDisclaimerPageName, DisclaimerPageText(), std::strlen(DisclaimerPageText()));
}
