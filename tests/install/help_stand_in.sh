# Sourced by the Help tests.
#   help_stand_in <scratch folder>
# puts a stand-in xdg-open in <scratch>/stand-in that appends each request
# to <scratch>/opened.
#   help_script <scratch folder> <pages>
# writes <scratch>/script: Help pressed on each of the console's first pages
# in turn, by the button and by F1 alternately, each opened for real; then
# Cancel.
help_stand_in() {
  mkdir -p "$1/stand-in"
  cat >"$1/stand-in/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$*" >>"$1/opened"
STANDIN
  chmod +x "$1/stand-in/xdg-open"
}

help_script() {
  local page
  : >"$1/script"
  for ((page = 0; page < $2; ++page)); do
    ((page == 0)) || echo "select 1003 $page" >>"$1/script"
    echo "on-help open" >>"$1/script"
    if ((page % 2 == 0)); then echo "click 1002"; else echo "key F1"; fi >>"$1/script"
  done
  echo "click 2" >>"$1/script"
}
