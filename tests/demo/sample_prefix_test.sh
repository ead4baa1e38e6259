#!/bin/sh
# The sample installation in demo/ as a Wine prefix: Debian's Wine starts a
# program in a copy of it (what the restart offered at Finish needs), keeps
# the sample's serial ports in the registry it brings up to date, and reads
# the switch portswap makes once its server has ended.
# sample_prefix_test.sh <demo folder> <portswap> <folder for the scratch copy>
set -u
demo=$1
portswap=$2
parent=$3
command -v wine >/dev/null 2>&1 || { echo "no Wine installed"; exit 77; }
. "$(dirname "$0")/../support/scratch_wine_prefix.sh"
scratch_wine_prefix "$parent" sample-prefix
cp -a "$demo/." "$prefix/"
cd "$prefix/drive_c" || fail "no drive_c in the copy"

port='HKLM\System\CurrentControlSet\Services\Class\Ports\0000'
err=$(wine cmd /c exit 2>&1 >/dev/null)
[ $? -eq 0 ] || fail "wine cmd /c exit in the copy: $err"
wineboot --restart >/dev/null 2>&1 || fail "wineboot --restart in the copy"
query=$(wine reg query "$port" /v Contention 2>/dev/null | tr -d '\r')
echo "$query" | grep -q 'Contention *REG_SZ *\*vcd$' || fail "the sample's port 0000 after Wine's update: $query"

wineserver -k >/dev/null 2>&1
wineserver -w >/dev/null 2>&1
"$portswap" 2>/dev/null || fail "portswap on the copy: exit $?"
query=$(wine reg query "$port" /v Contention 2>/dev/null | tr -d '\r')
echo "$query" | grep -q 'Contention *REG_SZ *\*vcdx$' || fail "port 0000 after portswap: $query"
echo "passed"
