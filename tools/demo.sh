#!/usr/bin/env bash
# Runs the demo against a built tree: the test permission server, quote feed,
# order server and history server (zorsim) on loopback, and the demo host
# (zorhost) logged in to them.
usage() {
  cat <<'TEXT'
usage: tools/demo.sh BUILD_DIR [--user NAME --password TEXT] [--seconds N] [--state DIR] [--accounts FILE]
Registers the tree's modules into a registry folder of the demo's own, starts
tools/zorsim (permission server, quote feed, order server and history server on 127.0.0.1,
ports chosen by the system, user demo/demo, a fresh key pair, the user's
preferences of tools/demo-prefs.xml) and runs tools/zorhost against it: the
login, the preferences the login brings (their chart template announced as
OnChartAdded) and their save back to the server (PrefsSaved), the order
session coming up, the user's accounts loading with their positions, the
health changes and the heartbeats show within seconds (the sessions' timers
run 10 times faster, so a heartbeat comes every 6 seconds). Once the accounts
are loaded the host places a market order for IBM, good for the day, in an
equity account (the route's day permission reaches the order client through
the preferences object, which keeps the login's route information), and a market and a limit order for EUR/USD in the forex
account, which the order server fills at the quote feed's price (OnSubmit,
OnAcknowledge, OnExecute, then OnPositionUpdated and OnBalanceUpdate), then a
limit order far below the market, which rests, and cancels it
(OnCancelPlaced). It also asks the history
server for a day of IBM's minute bars, prints each bar (lines "minute symbol=IBM
..."), and then each live change of the newest bar from the quote feed's
trades ("minute live=update", "minute live=new" when a minute begins). A quick
quote of IBM follows the quote feed (zorhost --control qq:IBM), and the
balances window of the IBM order's account follows its fill and the quotes
(zorhost --control balances:DEMO;01;C100;A1001), and the forex board Majors
of the demo's preferences shows EUR/USD, USD/JPY and GBP/USD live (zorhost
--control fx:Majors), and a live chart of IBM draws its bars from the
history server and the quote feed's trades (zorhost --control chart:IBM): on the screen when there is a display, else pictured as they change into the state folder's snapshots (each
picture's line names it).
zorsim also holds the user's hot keys of tools/demo-hotkeys.xml, which the
login brings; the host presses one of them once the equity account has loaded
(Ctrl+B: buy 100 IBM at the ask plus 0.05, good for the day; HotKeyPressed),
and the order it places shows in the order client's events.
  --user NAME, --password TEXT
                   the login (zorsim's user is demo, password demo). Without them the
                   login dialog asks on the screen (DISPLAY), a person types it; with no
                   display the demo says so and logs in as demo itself
  --seconds N      how long the host stays logged in (default 20); 0 stays until Ctrl-C
  --state DIR      the folder for the registry, key file, logs and working files
                   (default BUILD_DIR/demo; emptied first)
  --accounts FILE  the accounts and positions the order server holds, in
                   zorsim's format (zorsim --help); default: zorsim's own three
Ctrl-C ends the demo cleanly at any time; the servers stop with it.
TEXT
}
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

[ $# -ge 1 ] || { usage >&2; exit 2; }
case $1 in -h|--help) usage; exit 0 ;; esac
build=$(cd "$1" && pwd) || { echo "demo: no build folder $1" >&2; exit 2; }
shift
seconds=20
state="$build/demo"
user=""
password=""
accounts=()
while [ $# -gt 0 ]; do
  case $1 in
    --user) [ $# -ge 2 ] && [ -n "$2" ] || { echo "demo: --user needs a name" >&2; usage >&2; exit 2; }; user=$2; shift 2 ;;
    --password) [ $# -ge 2 ] && [ -n "$2" ] || { echo "demo: --password needs a value" >&2; usage >&2; exit 2; }; password=$2; shift 2 ;;
    --seconds) [ $# -ge 2 ] || { echo "demo: --seconds needs a value" >&2; usage >&2; exit 2; }; seconds=$2; shift 2 ;;
    --state) [ $# -ge 2 ] || { echo "demo: --state needs a value" >&2; usage >&2; exit 2; }; state=$2; shift 2 ;;
    --accounts)
      [ $# -ge 2 ] || { echo "demo: --accounts needs a value" >&2; usage >&2; exit 2; }
      [ -f "$2" ] || { echo "demo: no accounts file $2" >&2; exit 2; }
      # zorsim runs in the state folder: the file's own path, whatever the demo's folder.
      accounts=(--accounts "$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"); shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "demo: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ $seconds =~ ^[0-9]+$ ]] || { echo "demo: --seconds takes a whole number" >&2; exit 2; }
login=()
if [ -n "$user" ] && [ -n "$password" ]; then
  login=(--user "$user" --password "$password")
elif [ -z "${DISPLAY:-}" ]; then
  # Headless, nobody could answer the login dialog: the demo logs in itself.
  echo "demo: there is no display (DISPLAY is not set), so the login dialog cannot ask; logging in as zorsim's user demo"
  echo "demo: headless with another login: scripts/demo --user NAME --password TEXT; with a display the login dialog asks"
  user=demo
  login=(--user "$user" --password demo)
else
  # The login dialog asks for what is left out.
  if [ -n "$user" ]; then login=(--user "$user"); fi
  if [ -n "$password" ]; then login=(--password "$password"); fi
fi
for program in zorsim zorhost zorregsvr; do
  [ -x "$build/bin/$program" ] || { echo "demo: $build/bin/$program is not built" >&2; exit 1; }
done

# Only a folder the demo made itself (it carries the mark) is emptied.
if [ -d "$state" ] && [ -n "$(ls -A "$state")" ] && [ ! -f "$state/.zor-demo" ]; then
  echo "demo: $state holds files the demo did not make; choose another --state folder" >&2
  exit 2
fi
rm -rf "$state"
mkdir -p "$state/registry" "$state/runtime" "$state/work"
touch "$state/.zor-demo"
chmod 700 "$state/runtime"
state=$(cd "$state" && pwd)
export ZOR_REGISTRY_DIR="$state/registry" ZOR_RUNTIME_DIR="$state/runtime"
# The components keep their files (logs, caches) in the working folder of the
# first program that loads them.
cd "$state/work"

host=""
sim=""
feed=""
# Ends whatever of the demo still runs: the host first (it logs out), then
# the servers.
stop_all() {
  trap - EXIT INT TERM
  if [ -n "$host" ]; then kill -TERM "$host" 2>/dev/null || true; wait "$host" 2>/dev/null || true; fi
  if [ -n "$sim" ]; then kill -TERM "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; fi
  # The feed ends by itself once zorsim is gone and its last lines are shown.
  if [ -n "$feed" ]; then wait "$feed" 2>/dev/null || true; fi
  host=""
  sim=""
  feed=""
}
trap stop_all EXIT
trap 'stop_all; exit 130' INT
trap 'stop_all; exit 143' TERM

echo "== registering the modules into $ZOR_REGISTRY_DIR"
for module in ZorCom ZorQuote ZorOrders ZorHist ZorQQ StockChartX ZorSmOE; do
  library="$build/lib/lib$module.so"
  [ -f "$library" ] || continue
  if ! "$build/bin/zorregsvr" "$library" >/dev/null; then
    echo "demo: cannot register $library" >&2
    exit 1
  fi
  echo "   $module"
done

echo "== starting the test servers (zorsim)"
# The servers' lines are shown indented as they come, beside the host's.
# The file exists before either program starts, so the feed cannot look for
# it before zorsim's redirection has made it.
: >"$state/zorsim.out"
"$build/bin/zorsim" --perms-port 0 --quote-port 0 --orders-port 0 --history-port 0 --user demo --password demo \
  --key-file "$state/perms.key" --prefs "$here/demo-prefs.xml" --hotkeys "$here/demo-hotkeys.xml" "${accounts[@]}" >>"$state/zorsim.out" 2>&1 &
sim=$!
tail -n +1 -s 0.1 --pid="$sim" -f "$state/zorsim.out" | sed -u 's/^/      server | /' &
feed=$!
perms=""
for _ in $(seq 200); do
  perms=$(sed -n 's/^Ready perms=\([0-9.:]*\) .*/\1/p' "$state/zorsim.out")
  [ -n "$perms" ] && break
  kill -0 "$sim" 2>/dev/null || break
  sleep 0.05
done
[ -n "$perms" ] || { echo "demo: zorsim did not come up" >&2; exit 1; }

if [ ${#login[@]} -eq 4 ]; then
  echo "== the host (zorhost) logs in as $user at $perms"
else
  echo "== the host (zorhost) shows the login dialog on $DISPLAY${user:+ with the user $user} (zorsim's login: demo, demo) for $perms"
fi
limit=()
if [ "$seconds" -gt 0 ]; then limit=(--seconds "$seconds"); fi
# The quick quote, the balances window, the forex board and the chart show on the screen, or as pictures without one.
controls=(--control qq:IBM --control "balances:DEMO;01;C100;A1001" --control fx:Majors --control chart:IBM)
if [ -z "${DISPLAY:-}" ]; then
  mkdir -p "$state/snapshots"
  controls+=(--snapshots "$state/snapshots")
fi
# In the background, so that a signal to the demo reaches its trap at once.
# The orders run one after the other, each once the one before it is sent;
# the cancel waits until the resting order is acknowledged. The equity
# order's day is the route's to allow, the forex orders' time in force not.
fx="tif gtc account DEMO;02;C200;F2001"
orders=(--order "buy 100 IBM market tif day account DEMO;01;C100;A1001"
  --order "buy 10000 EUR/USD market tif ioc account DEMO;02;C200;F2001"
  --order "buy 10000 EUR/USD limit 2 $fx" --order "buy 10000 EUR/USD limit 0.5 $fx" --cancel last)
"$build/bin/zorhost" --registry "$ZOR_REGISTRY_DIR" --perms "$perms" --key-file "$state/perms.key" \
  "${login[@]}" --time-scale 10 "${limit[@]}" --save-prefs "${orders[@]}" --history IBM:minute "${controls[@]}" \
  --hotkey 0x20042 --account "DEMO;01;C100;A1001" --symbol IBM &
host=$!
status=0
wait "$host" || status=$?
host=""
stop_all

for log in "$state"/work/LOGS/*.log; do
  [ -f "$log" ] || continue
  echo "== the session's log, $log ($(wc -l <"$log") lines), its last lines:"
  tail -n 5 "$log" | sed 's/^/   /'
done
echo "== demo ended (host exit status $status)"
exit "$status"
