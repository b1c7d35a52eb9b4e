/*
 * Builds a read-only dialog that shows a puzzle's statistics as rows of caption and value. The
 * constructor formats the figures it is passed into label texts, so a dialog already open does not
 * follow later changes. AddRow makes each label and files it in m_values under a numeric id, and
 * Value finds the text again by that id.
 */
#include "shell/dialogs/statisticsdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "lang/stringids.h"
#include "shell/dialogs/dialogstrings.h"
#include "shell/texts.h"

CStatisticsDlg::CStatisticsDlg(const CStatistics& s, const QString& searchWord,
                               const QFont& labelFont, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CStatisticsDlg"));
    setWindowTitle(CNDlgText(158));
    // AddRow appends to m_form, so the form must exist before the first row; it joins the dialog
    // only with addLayout at the end.
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignLeft);
    const QString number = QStringLiteral("%1");
    // The type names must have consecutive text ids from eStrTypeName0: type 2 reads eStrTypeName0
    // + 2. A type outside 0 to 3 leaves the value blank.
    AddRow(1066, CNText(eStrStatType),
           s.m_type >= 0 && s.m_type <= 3 ? CNText(eStrTypeName0 + static_cast<unsigned>(s.m_type))
                                          : QString());
    AddRow(1067, CNText(eStrStatSize),
           QStringLiteral("%1x%2x%3").arg(s.m_sizeX).arg(s.m_sizeY).arg(s.m_sizeZ));
    AddRow(1070, CNText(eStrStatWords), number.arg(s.m_words));
    // every space of the search word shows as '*'
    QString shown = searchWord;
    shown.replace(QLatin1Char(' '), QLatin1Char('*'));
    QLabel* word = AddRow(1068, CNText(eStrStatSearchWord), shown);
    // the face of LabelFont at a size the dialog's text can stand beside
    QFont font = labelFont;
    font.setPointSizeF(this->font().pointSizeF() * 1.2);
    word->setFont(font);
    // how full and how well crossed the puzzle is (no control of the template:
    // ids from 1100 on)
    const CCWFigures& f = s.m_figures;
    // Tenths of a percent are split into whole and fraction without floating point: 456 gives 45
    // and 6.
    const auto percent = [](int tenths)
    { return CNText(eStrStatPercent).arg(tenths / 10).arg(tenths % 10); };
    AddRow(1100, CNText(eStrStatCells), CNText(eStrStatOfBox).arg(f.m_cells).arg(f.m_boxCells));
    AddRow(1101, CNText(eStrStatDensity), percent(f.m_densityTenths));
    AddRow(1102, CNText(eStrStatCrossings), number.arg(f.m_crossings));
    AddRow(1103, CNText(eStrStatChecked), percent(f.m_checkedTenths));
    QStringList lengths;
    for (const auto& [length, words] : f.m_lengths)
        lengths << QStringLiteral("%1:\u00A0%2").arg(length).arg(words); // a pair never breaks
    AddRow(1104, CNText(eStrStatLengths), lengths.join(QStringLiteral(", ")))->setWordWrap(true);
    AddRow(1074, CNText(eStrStatCorrect), number.arg(s.m_correct));
    AddRow(1075, CNText(eStrStatWrong), number.arg(s.m_wrong));
    AddRow(1076, CNText(eStrStatHelps), number.arg(s.m_helps));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(CNText(eStrClose));
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
}

// Returns the label so the constructor can still change its font or wrapping. The dialog owns it
// as a child; m_values keeps only the pointer.
QLabel* CStatisticsDlg::AddRow(int id, const QString& caption, const QString& value)
{
    auto* label = new QLabel(value, this);
    label->setObjectName(QStringLiteral("Value%1").arg(id));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(WithoutMnemonic(caption));
    m_form->addRow(caption, label);
    m_values.emplace_back(id, label);
    return label;
}

// An id with no row gives an empty string, the same as a row whose value is blank.
QString CStatisticsDlg::Value(int id) const
{
    for (const auto& [control, label] : m_values)
        if (control == id)
            return label->text();
    return QString();
}
