#pragma once
// The program's random numbers: one generator for the process, seeded from the time at start-up
// and deterministic under a given seed (tests, replays).

#include <cstdint>

// Seeds the generator from the time of day.
void randomize();
// A number from 0 to n - 1; 0 when n <= 0.
int random(int n);
// A number from 0 to 1 (1 itself never comes).
float rn();
// Seeds the generator with a fixed value, so the numbers that follow are always the same.
void SeedRandom(uint32_t seed);
// Seeds the generator with a fixed value for the rest of the process: randomize seeds it with that
// value again in place of the time, so a run is the same on every machine (a script on the steady
// clock).
void FixRandom(uint32_t seed);
// Seeds the generator with a fixed value, and every later randomize with the next seed of a sequence
// that starts there, in place of the time: a run is the same each time it starts from one seed,
// while each randomize still begins other numbers (a test that replays a round it met).
void SequenceRandom(uint32_t seed);
