// The solver, and the road of one puzzle through it:
//
//   driver (app/driver.cpp): the board as read, codes 0-9
//     │
//     ▼
//   deduce()                                               deduce.h
//     puzzles (codes 0-5 and 9): the engine probes every free cell and
//       settles what propagation refutes (Engine::settle_by_lookahead)
//     a board that gives codes 6-8, or that holds a contradiction, or whose
//       engine memory the heap refuses: trial_sweep, repeated
//                                                          plain/trial_sweep.h
//     leaves: the board settled by the rules and one-cell lookahead, in
//       place, the same board on every path; and, for puzzles, the engine
//       settled on it
//     │
//     ▼
//   search, on that board (never changed)
//     puzzles: search_solution, the engine with conflict learning, going on
//       from the deduction's engine                          search.h
//     a board that gives codes 6-8: plain_search_solution  plain/search.h
//     leaves: the greatest solution in the result board, or "none", or
//       "out of memory"
//
// The engine (engine.h) keeps one trail of writes, counts per run and per
// numbered wall, and a reason for every write. A file per phase: load.cpp
// (its memory and the board loaded), propagate.cpp (the rules),
// analyse.cpp (conflicts), clauses.cpp (learned clauses stored and
// reduced), search.cpp (decisions), lookahead.cpp (the deduction stage),
// debug_check.cpp (debug builds: the kept counts checked). plain/ holds the solver as its algorithm
// is stated: a copy of the board per hypothesis and per search level, whole-board rule passes. The
// program uses it for boards that give codes 6-8 (their own reading: a given LIGHT lights nothing
// beyond itself, a given LIT cell needs no light), and the tests hold the engine against it.
//
// There is no switch by board size.
#pragma once

#include "solver/solve.h"
