// Font records (the 60-byte logical font of documents and settings) as
// QFont and back, for every place of the program that shows or edits one.
//
// Height: a negative record height is the character height in pixels (the
// QFont's pixel size); a positive one is the cell height (ascent plus
// descent), converted through the font's metrics; 0 is the default size.
// What QFont cannot hold (character set, escapement, orientation, output
// and clip precision) is kept from the record the font came from, and so is
// the sign of the height.
#pragma once

#include <QFont>
#include <QString>

#include "dict/fontrecord.h"

class CLangPack;

QFont QFontFromRecord(const CFontRecord& record);

// The record of font, with what QFont cannot express taken from base (the
// record the font was made from, or a default). dpiY converts a font given in
// points to pixels. A font that QFontFromRecord(base) would give back yields
// base unchanged.
CFontRecord RecordFromQFont(const QFont& font, const CFontRecord& base, double dpiY);

// The face name of a record as text (UTF-8, Latin-1 when not UTF-8).
QString FaceNameOf(const CFontRecord& record);

// The description of a record on a font button: face name, the size in
// points (-height x 72 / pixelsPerInch, rounded), the pack's "bold" and
// "italic" texts when they apply, then the name of the character set.
QString FontDescription(const CFontRecord& record, const CLangPack& pack, double pixelsPerInch);
