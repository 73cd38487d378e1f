# The program's start: arguments, scripts, the prompt loop and exit codes.
source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

set dir [pwd]
set script [file join $dir args-check.tcl]
set f [open $script w]
puts $f {puts "$argc|$argv|[file tail $argv0]|$tcl_interactive"}
close $f
lassign [runProgram $script a b ""] code out err
check "exit code of a good script" $code 0
check "argc argv argv0 tcl_interactive" $out "2|a b|args-check.tcl|0"
check "banner" [string match "*Tarvelin -- *-- Version 1.5\n*" $err] 1

# A script that fails exits with status 1 and reports where.
set f [open $script w]
puts $f {error "deliberate failure"}
close $f
lassign [runProgram $script ""] code out err
check "exit code of a failing script" $code 1
check "error information" [string match "*deliberate failure*" $err] 1
file delete $script

# Commands on standard input: no prompt, no echo of results, multi-line
# commands evaluated once complete, errors reported and the loop goes on;
# a failed command makes the exit status 1, as a failed script does.
set input "set x 2\nputs \[expr {\$x +\n 3}\]\nnoSuchCommand\nputs after\n"
lassign [runProgram $input] code out err
check "piped exit code after a failed command" $code 1
check "piped exit code without one" [lindex [runProgram "set x 2\nputs \$x\n"] 0] 0
check "piped output" $out "5\nafter"
check "no prompt on a pipe" [string first "Tarvelin >" $out] -1
check "error of a piped command" [string match "*invalid command name \"noSuchCommand\"*" $err] 1

# An option first: no script, the arguments go to argv and the loop reads stdin.
lassign [runProgram -x model.tcl "puts \"\$argc|\$argv\"\n"] code out err
check "option first" $out "2|-x model.tcl"

# An incomplete command at end of input is not evaluated, and the program
# says so and fails.
lassign [runProgram "puts \{never\n"] code out err
check "incomplete command" $out ""
check "incomplete command exit" $code 1
check "incomplete command message" \
    [string match "*input ended inside an unfinished command*" $err] 1

# exit with a code from the script.
lassign [runProgram "exit 3\n"] code out err
check "explicit exit" $code 3
