// Fonts and texts of the crossword windows: font records as the views
// library's logical fonts, numbered texts as QStrings, typed characters as
// the crossword's bytes.
#pragma once

#include <string>

#include <QFont>
#include <QString>

#include "dict/fontrecord.h"
#include "views/cnviewtypes.h"

class CCNCodePage;
class CViewFrame;

CNLogFont ToLogFont(const CFontRecord& font);

QString FromUtf8(const std::string& text);

// The crossword's byte for the first character of text, upper-cased under
// the crossword's locale when it stays one byte; false for text that is no
// printable character of the code page.
bool TypedByte(const QString& text, const CCNCodePage& codePage, unsigned char* byte);
// Upper case of one byte under a locale; the byte itself when the upper
// case is not one byte.
unsigned char UpperByte(unsigned char byte, unsigned long lcid);

// Whether a typed letter, upper-cased already, is refused because the
// character table writes it as two or more letters in the crossword's
// language (Ä as AE in German) and the solution does not hold it: typed as
// it stands it could only ever be wrong. The frame's status bar then says
// how the puzzle spells it. The windows ask before they hand a byte on.
bool RefuseSpelledOut(unsigned char upper, CCW& cw, const CCNCodePage& codePage, CViewFrame& frame);
