#pragma once

namespace akari {

// One whole run of the program: reads the puzzle named by argv[1] (further
// arguments are ignored), prints it under "解答前:", solves it (solve in
// solver/solve.h: the deduction stage and the search), prints the solution
// under "解答後:" or the note that none was found, then the time the
// deduction and the search took. All text is Shift-JIS on standard output;
// nothing ever goes to standard error.
//
// Returns the exit status: 0 after every run that the solver answered; 1 for
// a missing argument, an unusable puzzle file, a refused allocation of the
// two boards (all three with no output at all), a solver out of memory (the
// puzzle is printed, nothing after it), or a failed write to standard
// output.
int run_program(int argc, char** argv);

}  // namespace akari
