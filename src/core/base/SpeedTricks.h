#pragma once
// The low-level speed tricks, each kept only while it pays, with a switch so
// that the benchmark can measure it against the plain code in one process,
// in the same rounds.  All on in the program; off, the outputs are the same.
namespace SpeedTricks {
// A repeated element of a project file is read as a copy of the last like
// one (ProjectReader.cpp).
extern bool ReadRepeatsAsCopies;
} // namespace SpeedTricks
