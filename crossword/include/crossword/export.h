#pragma once
// Symbols of the crossword library that other deliverables use.
#define CROSSWORD_API __attribute__((visibility("default")))
