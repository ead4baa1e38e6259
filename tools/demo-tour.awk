# Turns a script-host transcript of the console into a short tour: for each
# page looked at, its heading and the fields it shows, and how the run ended.
function unquote(s) { sub(/^"/, "", s); sub(/"$/, "", s); gsub(/\\t/, "  ", s); gsub(/\\n/, " ", s); return s }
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
  if ($1 == "1004") { heading = "== " text " =="; next }
  if (cls == "static" && text ~ /:$/) { label = text; next }
  if (cls == "edit" || cls == "combobox") { rows[++n] = sprintf("%-28s %s", label, text); label = ""; next }
  if (cls == "listbox" && $1 != "1003") {
    count = split(substr($0, index($0, "items=") + 6), parts, /","/)
    rows[++n] = label " " count " entries"
    for (i = 1; i <= count && i <= 5; i++) rows[++n] = "    " unquote(parts[i])
    label = ""
  }
  next
}
{ inState = 0 }
/^> click 2$/ { flush(); print "\nCancel: the console ends without saving." }
/^exit / { flush(); print "stackconf ended with status " $2 " (1 is its normal end)." }
