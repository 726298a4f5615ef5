# Reads ctest's output (run with --output-on-failure): all of it goes to the file `logfile`; the
# terminal gets the block's progress (in place when `tty` is 1, at every quarter otherwise) and
# every failed test as one record: its result line and what it said, without GoogleTest's frame
# around it. The failed tests' names are added to the file `failures`. Prints "passed failed
# skipped" at the end.
function progress(text) {
  if (tty) printf "\r\033[K%s", text > "/dev/stderr"
  else print text > "/dev/stderr"
}
function clear_progress() { if (tty) printf "\r\033[K" > "/dev/stderr" }

BEGIN { passed = 0; failed = 0; skipped = 0; showing = 0; quarter = 0 }
{ print > logfile }
# A result line: "  12/340 Test  #7: Name ......   Passed    0.01 sec"
/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  showing = 0
  split($1, count, "/")
  if (tty) progress(name ": " count[1] "/" count[2])
  else if (count[1] * 4 >= (quarter + 1) * count[2]) {
    quarter = int(count[1] * 4 / count[2])
    if (count[1] < count[2]) progress(name ": " count[1] "/" count[2])
  }
  if ($0 ~ / Passed +[0-9.]+ sec$/) passed++
  else if ($0 ~ /\*\*\*Skipped|[ *]Disabled/) skipped++
  else {
    failed++
    clear_progress()
    print "FAILED " $0 > "/dev/stderr"
    print $4 >> failures
    showing = 1
  }
  next
}
/^ +Start +[0-9]+: / || /^[0-9]+% tests passed/ { showing = 0; next }
# GoogleTest's own lines around a test's words say nothing the result line does not.
showing && (/^\[[ =A-Z-]+\] / || /^\[[=-]+\]$/ || /^Running main\(\) from / || /^Note: Google Test filter = / ||
            /^ *[0-9]+ FAILED TESTS?$/ || /^  YOU HAVE [0-9]+ DISABLED TEST/) { next }
showing && NF { print > "/dev/stderr" }
END {
  clear_progress()
  close(logfile)
  close(failures)
  print passed, failed, skipped
}
