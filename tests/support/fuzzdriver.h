#pragma once
// Runs a fuzz entry (the libFuzzer signature) without a fuzzing engine: the known inputs first,
// then a bounded number of mutations of them from a fixed seed, so every run feeds the same
// inputs. Mutations flip bits, insert the given tokens, delete, duplicate and splice ranges.
//   <program> [--iterations N] [--seconds S] [--seed N] [files...]   (files join the inputs)

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <span>

namespace brivola::test {

using FuzzEntry = int (*)(const uint8_t *data, size_t size);

// Returns the program's exit code; prints how many mutated inputs ran, naming them `what`.
int runFuzzDriver(int argc, char **argv, FuzzEntry entry, QList<QByteArray> seeds,
                  std::span<const char *const> tokens, const char *what);

} // namespace brivola::test
