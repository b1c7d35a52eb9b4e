// Texts of the word selection panes, the dictionaries page and the
// pronunciations (see lang/stringids.h for the lists of texts).
#pragma once

#include "lang/stringids.h"

#define CN_WORDSEL_STRINGS(X)                                                                      \
    X(eStrVoiceCannotPlay, 60700) /* first line of every pronunciation failure */                  \
    X(eStrVoiceBadAddress, 60701) /* why a pronunciation cannot be fetched */                      \
    X(eStrVoiceUnreachable, 60702)                                                                 \
    X(eStrVoiceNoSound, 60703)                                                                     \
    X(eStrVoiceNoLength, 60704)                                                                    \
    X(eStrVoiceTooLarge, 60705)                                                                    \
    X(eStrVoiceTimeout, 60706)                                                                     \
    X(eStrVoiceCutShort, 60707)                                                                    \
    X(eStrVoiceNotWave, 60708)                                                                     \
    X(eStrVoiceNoDevice, 60709)  /* the sound cannot be played here */                             \
    X(eStrDictionaryList, 60710) /* labels of the dictionaries page */                             \
    X(eStrWordFont, 60711)                                                                         \
    X(eStrTranslationFont, 60712)                                                                  \
    /* tooltips: what each field of the word source panes does */                                  \
    X(eStrTipDictionary, 61436)                                                                    \
    X(eStrTipByTheme, 61437)                                                                       \
    X(eStrTipAllWords, 61438)                                                                      \
    X(eStrTipThemeList, 61439)                                                                     \
    X(eStrTipAddThemes, 61440)                                                                     \
    X(eStrTipFindWord, 61441)                                                                      \
    X(eStrTipHeadwords, 61442)                                                                     \
    X(eStrTipEntryPage, 61443)                                                                     \
    X(eStrTipAddWord, 61444)                                                                       \
    X(eStrTipRandomCount, 61445)                                                                   \
    X(eStrTipAddRandom, 61446)

enum EWordSelString : unsigned
{
    CN_WORDSEL_STRINGS(CN_TEXT_ENUMERATOR)
};
