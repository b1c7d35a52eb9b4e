// The flag pictures of the dictionary list: 4-bit bitmaps of 16 x 14 pixels
// with one shared palette (flag<code>.bmp, made at set-up by
// scripts/make-flags), two of them mixed into one picture per language pair.
// A missing or damaged flag is a blank one; it never stops the list.
#pragma once

#include "dib/dib.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <map>
#include <vector>

class CFlagPictures
{
public:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 14;

    // directory holds the flag files ("" : none, every flag blank).
    explicit CFlagPictures(QString directory = QString());

    // The picture of a dictionary id: the flag of its source language with
    // the lower right triangle of its target's (one flag for the types).
    QPixmap PairPicture(int dictionaryId) const;
    QIcon PairIcon(int dictionaryId) const { return QIcon(PairPicture(dictionaryId)); }
    // The directory the program's flags are in: <data directory>/flags/.
    static QString DefaultDirectory();

private:
    QString m_directory;
    mutable std::map<int, QPixmap> m_cache;
    mutable std::vector<CDibPicture::CColour> m_palette;
};
