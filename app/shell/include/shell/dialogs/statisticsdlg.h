// The statistics of the current crossword (template 158): word count,
// typed search word, size, type, the puzzle's figures and the three counters
// of the solver.
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "document/crucinetdoc.h"

class QLabel;

class CStatisticsDlg : public QDialog
{
    Q_OBJECT
public:
    // labelFont: the font of the search word (the settings' LabelFont).
    CStatisticsDlg(const CStatistics& statistics, const QString& searchWord, const QFont& labelFont,
                   QWidget* parent = nullptr);

    // The value of control id (1070, 1068, 1067, 1066, 1074, 1075, 1076; the
    // figures 1100 cells, 1101 density, 1102 crossings, 1103 checked, 1104
    // words per length).
    QString Value(int id) const;

private:
    QLabel* AddRow(int id, const QString& caption, const QString& value);
    class QFormLayout* m_form;
    std::vector<std::pair<int, QLabel*>> m_values;
};
