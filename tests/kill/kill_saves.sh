#!/usr/bin/env bash
# Kills a save of a large file at random moments, many times over, and checks
# that the file is always the old one or the new one, never anything between.
#   kill_saves.sh CASE BIN_DIR [KILLS]
# CASE: hosts (the host table), environment (the Environment page into
# tessel.cfg), ip-address (the IP Address page into system.ini), portswap;
# hosts-linked and ip-address-linked: the same with a second hard link to
# the file, so that it is rewritten in place under a rollback journal: after
# each kill the program runs once more without saving (the next start, which
# settles a killed rewrite), and only then must the file be old or new, with
# no journal left.
# The programs run as they are, under the script host. Kills aim at the time
# between the end of a run that does not save and the end of one that does.
set -euo pipefail
case_name=$1
bin=$(cd "$2" && pwd)
kills=${3:-100}

root=$(mktemp -d "${TMPDIR:-/tmp}/orv-kill-XXXXXX")
trap 'rm -rf "$root"' EXIT
pristine=$root/pristine
mkdir -p "$pristine/drive_c/windows" "$pristine/drive_c/orvalis/etc" "$root/home" "$root/run"

etc=$pristine/drive_c/orvalis/etc
program=$bin/stackconf
save_script=$root/save.script
plain_script=$root/plain.script
# Writes a script that goes to page $1, does $2 (lines), saves when $3 is
# "save", and answers $4 to what the save asks, then leaves with Cancel.
write_script() {
  local file=$1 page=$2 edits=$3 save=$4 answer=${5:-}
  {
    echo "select 1003 $page"
    printf '%s\n' "$edits"
    if [ "$save" = save ]; then
      echo "click 1001"
      [ -z "$answer" ] || echo "answer $answer"
    fi
    echo "click 2"
  } >"$file"
}

printf '127.0.0.1\tlocalhost\r\n10.0.0.53\tdns1\r\n' >"$etc/hosts"
linked=no
case $case_name in
  *-linked) linked=yes; case_name=${case_name%-linked} ;;
esac
case $case_name in
  hosts)
    target=orvalis/etc/hosts
    awk 'BEGIN { for (i = 0; i < 200000; i++)
                   printf "10.%d.%d.%d\thost%d\talias%d\t#block list line %d\r\n",
                          int(i / 65536) % 256, int(i / 256) % 256, i % 256, i, i, i }' >>"$etc/hosts"
    # Add after the selected entry: one line more in the middle of the file.
    write_script "$save_script" 0 $'select 1112 5\nset 1107 192.0.2.77\nset 1106 killed-save\nclick 1102' save
    write_script "$plain_script" 0 $'select 1112 5\nset 1107 192.0.2.77\nset 1106 killed-save\nclick 1102' no
    ;;
  environment)
    target=orvalis/etc/tessel.cfg
    {
      printf '[ENVIRONMENT]\r\n'
      for i in $(seq 1 60); do printf 'NAME%d=new value %d\r\n' "$i" "$i"; done
    } >"$etc/vxd.cfg"
    {
      printf '[TESSEL]\r\nmtu=576\r\n\r\n[ENVIRONMENT]\r\n'
      for i in $(seq 1 60); do printf 'name%d=old value %d\r\n' "$i" "$i"; done
      printf '\r\n[ROUTES]\r\n'
      awk 'BEGIN { for (i = 0; i < 100000; i++) printf "route%d=10.0.%d.%d\r\n", i, int(i / 256) % 256, i % 256 }'
    } >"$etc/tessel.cfg"
    write_script "$save_script" 1 "" save
    write_script "$plain_script" 1 "" no
    ;;
  ip-address)
    target=windows/system.ini
    {
      printf '[boot]\r\nshell=progman.exe\r\n\r\n[VIPCFGX]\r\n'
      printf 'ifconfig1=lo 192.168.1.5 netmask 255.255.255.0\r\nroute=add default 192.168.1.1 3\r\n\r\n'
      printf '[386Enh]\r\n'
      awk 'BEGIN { for (i = 0; i < 100000; i++) printf "device%d=*vxd%d\r\n", i, i }'
    } >"$pristine/drive_c/windows/system.ini"
    # Both lines of the section change.
    write_script "$save_script" 3 $'set 1301 192.168.7.9\nset 1305 192.168.7.1' save no
    write_script "$plain_script" 3 $'set 1301 192.168.7.9\nset 1305 192.168.7.1' no
    ;;
  portswap)
    target=../system.reg
    program=$bin/portswap
    {
      printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n'
      printf '[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports] 1766300000\n"Class"="Ports"\n\n'
      printf '[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0000] 1766300000\n'
      printf '"Contention"="*vcd"\n"PortName"="COM1"\n\n'
      awk 'BEGIN { for (i = 0; i < 60000; i++)
                     printf "[Software\\\\Vendor\\\\Product%d] 1766300000\n#time=1d9d8a3c0f1e2b4\n\"Value\"=\"%d\"\n\"Data\"=hex:01,02,03,04\n\n", i, i }'
    } >"$pristine/system.reg"
    ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac

# A second name for the file, outside the folder, which cp -a keeps as a link.
[ "$linked" = no ] || ln "$pristine/drive_c/$target" "$pristine/second-link"

export WINEPREFIX=$root/prefix windir='c:\windows' ETC='c:\orvalis\etc' NIVEX='c:\orvalis\etc\vxd.cfg'
export HOME=$root/home XDG_RUNTIME_DIR=$root/run LANG=C.UTF-8 ORVALIS_UI_TRANSCRIPT=/dev/null
unset TZ
file=$WINEPREFIX/drive_c/$target

fresh_prefix() {
  rm -rf "$WINEPREFIX"
  cp -a "$pristine" "$WINEPREFIX"
  mkdir -p "$WINEPREFIX/dosdevices"
  ln -s ../drive_c "$WINEPREFIX/dosdevices/c:"
}

# Runs the program to its end; prints how long it took, in seconds.
timed_run() {
  local script=$1 start end
  fresh_prefix
  start=$(date +%s.%N)
  (cd "$WINEPREFIX/drive_c" && ORVALIS_UI_SCRIPT=$script ORVALIS_UI_TRANSCRIPT=${KILL_TRANSCRIPT:-/dev/null} "$program" >/dev/null 2>"${KILL_TRANSCRIPT:-/dev/null}.err") || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

old_bytes=$pristine/drive_c/$target
plain_time=0
[ ! -f "$plain_script" ] || plain_time=$(timed_run "$plain_script")
save_time=$(timed_run "$save_script")
new_bytes=$root/new
cp "$file" "$new_bytes"
if cmp -s "$old_bytes" "$new_bytes"; then
  echo "the save changed nothing: nothing to kill" >&2
  exit 1
fi

old=0 new=0 partial=0 leftovers=0 left_example= torn=0 journals=0
for ((i = 0; i < kills; i++)); do
  fresh_prefix
  # A random moment from a little before the save can start to past its end;
  # a rewrite in place comes last (after its journal), so there the moments
  # crowd towards the end.
  delay=$(awk -v a="$plain_time" -v b="$save_time" -v r="$RANDOM" -v late="$linked" \
    'BEGIN { lo = a * 0.8; hi = b * 1.1; if (late == "yes") lo = b * 0.75
             printf "%.4f", lo + (hi - lo) * r / 32767 }')
  (cd "$WINEPREFIX/drive_c" && ORVALIS_UI_SCRIPT=$save_script exec "$program" >/dev/null 2>&1) &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$linked" = yes ]; then
    cmp -s "$file" "$old_bytes" || cmp -s "$file" "$new_bytes" || torn=$((torn + 1))
    # The next start settles the killed rewrite.
    (cd "$WINEPREFIX/drive_c" && ORVALIS_UI_SCRIPT=$plain_script "$program" >/dev/null 2>&1) || true
    journals=$((journals + $(find "$WINEPREFIX" -name '*.orvjournal' | wc -l)))
    if [ "$(stat -c %i "$file")" != "$(stat -c %i "$WINEPREFIX/second-link")" ]; then
      echo "the file lost its second link" >&2
      exit 1
    fi
  fi
  if cmp -s "$file" "$old_bytes"; then
    old=$((old + 1))
  elif cmp -s "$file" "$new_bytes"; then
    new=$((new + 1))
  else
    partial=$((partial + 1))
  fi
  # Anything beside the file that a run without a kill does not leave.
  extra=$(find "$(dirname "$file")" -maxdepth 1 -newer "$old_bytes" ! -samefile "$file" -type f)
  if [ -n "$extra" ]; then
    leftovers=$((leftovers + $(echo "$extra" | wc -l)))
    left_example=$(basename "$(echo "$extra" | head -n 1)")
  fi
done

report="$kills kills between ${plain_time}s and ${save_time}s: $old old, $new new, $partial partial"
[ "$linked" = no ] || report="$report after the next start ($torn torn before it), $journals journals left"
label=$case_name
[ "$linked" = no ] || label=$case_name-linked
echo "$label: $report; $leftovers files left beside it${left_example:+ (such as $left_example)}"
# A save gives its new file a name only once it is complete, just before the
# rename, so a kill can still (rarely) leave one beside the file; the next
# write of that file removes it. Those are counted, not failed on.
[ "$partial" -eq 0 ] && [ "$journals" -eq 0 ]
