// Texts of the export dialog, the print dialog's page and the messages of
// print and export (see lang/stringids.h for the lists of texts).
#pragma once

#include "lang/stringids.h"

// Holds the texts of the export dialog as one list of name and number pairs, which a macro passed
// as X expands into whatever a user of the list needs; the enum below is one such use. The five
// entries from eExpDlgPdf to eExpDlgPuz must stay consecutive and in format order, because a
// filter name is found by adding the format to eExpDlgPdf: offset 2 gives 60836, eExpDlgPng.
// Offset 5 would give 60839, eExpDlgSolution, so the web page's filter at 61460 can't be reached
// by that sum. Notes inside the list must be block comments, since a line comment would run on
// through the backslashes and swallow the entries after it.
#define CN_EXPORT_DIALOG_STRINGS(X)                                                                \
    X(eExpDlgTitle, 60830)                                                                         \
    X(eExpDlgFile, 60831)                                                                          \
    X(eExpDlgBrowse, 60832)                                                                        \
    X(eExpDlgFormat, 60833)                                                                        \
    X(eExpDlgPdf, 60834) /* the name filters of the formats, eExpDlgPdf + format */                \
    X(eExpDlgSvg, 60835)                                                                           \
    X(eExpDlgPng, 60836)                                                                           \
    X(eExpDlgIpuz, 60837)                                                                          \
    X(eExpDlgPuz, 60838)                                                                           \
    X(eExpDlgSolution, 60839)                                                                      \
    X(eExpDlgPages, 60840)                                                                         \
    X(eExpDlgPaper, 60841)                                                                         \
    X(eExpDlgPortrait, 60842)                                                                      \
    X(eExpDlgLandscape, 60843)                                                                     \
    X(eExpDlgMargins, 60844)                                                                       \
    X(eExpDlgMm, 60845)                                                                            \
    X(eExpDlgDpi, 60846)                                                                           \
    X(eExpDlgDpiSuffix, 60847)                                                                     \
    X(eExpDlgNotePages, 60848)                                                                     \
    X(eExpDlgNoteFormats, 60849)                                                                   \
    X(eExpDlgExport, 60850)                                                                        \
    X(eExpDlgReplace, 60851)                                                                       \
    X(eExpDlgFailed, 60852)                                                                        \
    X(eExpDlgNotes, 60853)                                                                         \
    X(eExpDlgNoName, 60854)                                                                        \
    X(eExpDlgPrintFailed, 60857)                                                                   \
    X(eExpDlgPrintTab, 60870)                                                                      \
    X(eExpDlgAnswerKey, 60871)                                                                     \
    X(eExpDlgHtml, 61460) /* the name filter of the web page */                                    \
    X(eExpDlgNoteHtml, 61461)

// The enum is unscoped, so its names convert to unsigned text ids without a cast and allow sums
// such as eExpDlgPdf + 1. They also land in the surrounding scope, so a name used here can't be
// used again there.
enum EExportDlgString : unsigned
{
    // The list puts nothing between its entries, so the macro passed in has to supply the comma
    // after each enumerator.
    CN_EXPORT_DIALOG_STRINGS(CN_TEXT_ENUMERATOR)
};
