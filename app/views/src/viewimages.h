// The small pictures of the letter table and the word list, drawn in code
// so they stay sharp at any scale.
#pragma once

#include <QIcon>

// Letter table: 0 not typed, 1 typed and wrong, 2 typed and right, 3 no
// letter (the free place of an odd alphabet).
QIcon LetterStateIcon(int image);
constexpr int LETTER_IMAGE_COUNT = 4;

// Word list: state s (0 not typed, 1 wrong, 2 right) times 3, plus 0 for a
// word to the right, 1 down, 2 into the depth.
QIcon WordStateIcon(int image);
constexpr int WORD_IMAGE_COUNT = 9;
