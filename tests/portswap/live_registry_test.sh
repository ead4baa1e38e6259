#!/bin/sh
# portswap.exe on the live registry of a scratch Wine prefix: its --help,
# then serial ports
# added with `wine reg add`, portswap run twice inside the prefix (its
# wineserver running), the result read back with `wine reg query`.
# live_registry_test.sh <portswap.exe> <folder for the scratch prefix>
set -u
program=$1
parent=$2
. "$(dirname "$0")/../support/scratch_wine_prefix.sh"
scratch_wine_prefix "$parent" wine-live

ports='HKLM\System\CurrentControlSet\Services\Class\Ports'
wine wineboot -i >/dev/null 2>&1 || fail "wineboot -i"

# The help describes this build: the live registry, none of the Linux
# build's file, prefix or server.
help=$(wine "$program" --help 2>/dev/null | tr -d '\r') || fail "--help: exit $?"
case $help in
  *"in the live registry"*) ;;
  *) fail "--help does not speak of the live registry: $help" ;;
esac
for linux_only in system.reg wineserver WINEPREFIX HOME TMPDIR '  3 '; do
  case $help in
    *"$linux_only"*) fail "--help speaks of $linux_only: $help" ;;
  esac
done
case $help in
  *"Exit status:"*"  0 "*"  -1 "*"  2 "*) ;;
  *) fail "--help lists no exit status 0, -1 and 2: $help" ;;
esac
for port in '0000 *vcd' '0001 *VCD' '0002 *vpd'; do
  set -- $port
  wine reg add "$ports\\$1" /v Contention /t REG_SZ /d "$2" /f >/dev/null 2>&1 || fail "reg add $1"
done

wine "$program" >out.$$ 2>err.$$
status=$?
err=$(tr -d '\r' <err.$$)
rm -f out.$$ err.$$
[ "$status" -eq 0 ] || fail "first run: exit $status, stderr: $err"
expected='portswap: switched port 0000: Contention "*vcd" -> "*vcdx"
portswap: switched port 0001: Contention "*VCD" -> "*vcdx"
portswap: wrote the registry'
[ "$err" = "$expected" ] || fail "first run said: $err"

contention=$(wine reg query "$ports" /s 2>/dev/null | tr -d '\r' | awk '
  /^HKEY_/ { n = split($0, part, "\\"); port = part[n] }
  $1 == "Contention" { print port "=" $3 }')
[ "$contention" = "0000=*vcdx
0001=*vcdx
0002=*vpd" ] || fail "reg query gives: $contention"

wine "$program" >/dev/null 2>err.$$
status=$?
err=$(tr -d '\r' <err.$$)
rm -f err.$$
[ "$status" -eq 255 ] || fail "second run: exit $status, stderr: $err"
[ "$err" = 'portswap: nothing switched: no port'"'"'s Contention is "*vcd" in the registry' ] ||
  fail "second run said: $err"
echo "portswap switched the live registry's ports"
