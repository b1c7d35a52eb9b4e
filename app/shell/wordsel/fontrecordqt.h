// The 60-byte font records of the dictionaries as QFont, and their
// description on the font buttons ("Arial 10 bold Western").
#pragma once

#include "dict/fontrecord.h"

#include <QFont>
#include <QString>

class CLangPack;

// The record's face, pixel height (negative: character height), weight,
// italic, underline and strike-out.
QFont FontOfRecord(const CFontRecord& record);
// The font into a record; the character set, precisions, quality and pitch
// of base are kept (QFont has none of them).
CFontRecord RecordOfFont(const QFont& font, const CFontRecord& base);
// Face, size in points, "bold"/"italic" texts and the character set's name.
QString FontDescription(const CFontRecord& record, const CLangPack& pack, int pixelsPerInch);
