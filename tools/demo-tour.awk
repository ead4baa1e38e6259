# Turns a script-host transcript of a dialog program (awk -v program=NAME)
# into a short tour: for each page looked at, its heading and the fields it
# shows, and how the run ended. A console page has a heading (1004); a
# wizard page is named by its first field. Passwords show as "(hidden)".
BEGIN {
  split("5102 Name 5204 Environment 5305 Mail 5404 News 5505 Provider 5703 DNS", w, " ")
  for (i = 1; i < 12; i += 2) wizardPage[w[i]] = w[i + 1]
}
function unquote(s) { sub(/^"/, "", s); sub(/"$/, "", s); gsub(/\\t/, "  ", s); gsub(/\\n/, " ", s); gsub(/\\"/, "\"", s); return s }
function field(line, name,    at, rest) {
  at = index(line, name "=")
  if (at == 0) return ""
  rest = substr(line, at + length(name) + 1)
  if (substr(rest, 1, 1) == "\"") { match(rest, /^"([^"\\]|\\.)*"/); return unquote(substr(rest, 1, RLENGTH)) }
  sub(/ .*/, "", rest); return rest
}
function flush(   i) {
  if (heading == "") return
  print "\n" heading
  for (i = 1; i <= n; i++) print "  " rows[i]
  heading = ""; n = 0
}
/^state / { flush(); inState = 1; next }
/^  / && inState {
  if ($0 ~ / hidden/) next
  cls = $2; text = field($0, "text")
  if (text ~ /^\(hidden/) text = "(hidden)"
  if ($1 == "1004") { heading = "== " text " =="; next }
  if ($1 in wizardPage) heading = "== " wizardPage[$1] " page =="
  if (cls == "static" && text ~ /:$/) { label = text; next }
  if (cls == "edit" || cls == "password" || cls == "combobox") { rows[++n] = sprintf("%-28s %s", label, text); label = ""; next }
  if (cls == "listbox" && $1 != "1003") {
    count = split(substr($0, index($0, "items=") + 6), parts, /","/)
    rows[++n] = label " " count " entries"
    for (i = 1; i <= count && i <= 5; i++) rows[++n] = "    " unquote(parts[i])
    label = ""
  }
  next
}
{ inState = 0 }
/^box / { print "  box: " field($0, "text") " -> " $NF }
/^> click 2$/ && program == "stackconf" { flush(); print "\nCancel: the console ends without saving." }
/^> click 4004$/ { flush(); print "\nFinish: the answers go into the copy's files." }
/^exit / && program == "stackconf" { flush(); print "stackconf ended with status " $2 " (1 is its normal end)." }
/^exit / && program != "stackconf" { flush(); print program " ended with status " $2 (program == "orvsetup" && $2 == 0 ? " (its normal end)." : ".") }
