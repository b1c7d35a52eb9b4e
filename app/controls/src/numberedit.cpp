/*
 * Corrects the text during validation, while it is being typed, rather than when editing ends.
 * validate rewrites the input and raises m_corrected; the line edit's textChanged then sees the
 * flag and has the new text selected. An empty text passes as intermediate and is filled in by
 * fixup.
 */
#include "controls/numberedit.h"

#include <QLineEdit>
#include <QTimer>

namespace
{

// Value of the leading digits; saturates instead of overflowing.
long long LeadingNumber(const QString& text, int& digits)
{
    long long value = 0;
    digits = 0;
    for (const QChar c : text)
    {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at each step keeps a long row of digits from overflowing, and the cap still fits
        // the int that TypedValue returns.
        value = std::min(value * 10 + (c.unicode() - '0'), 1000000000LL);
        ++digits;
    }
    return value;
}

} // namespace

CNumberEdit::CNumberEdit(int low, int high, QWidget* parent) : QSpinBox(parent)
{
    setRange(low, high);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textChanged, this,
            [this]
            {
                if (m_corrected)
                    SelectCorrection();
            });
}

int CNumberEdit::TypedValue() const
{
    int digits = 0;
    return static_cast<int>(LeadingNumber(lineEdit()->text(), digits));
}

QValidator::State CNumberEdit::validate(QString& input, int& pos) const
{
    if (input.isEmpty())
        return QValidator::Intermediate;
    int digits = 0;
    const long long n = LeadingNumber(input, digits);
    QString corrected = input.left(digits);
    // With a range of 5 to 50, "73" becomes "50", "2" becomes "5" and "12a" becomes "12".
    if (n < minimum())
        corrected = QString::number(minimum());
    else if (n > maximum())
        corrected = QString::number(maximum());
    if (corrected != input)
    {
        input = corrected;
        pos = static_cast<int>(input.size());
        m_corrected = true;
    }
    return QValidator::Acceptable;
}

void CNumberEdit::fixup(QString& input) const
{
    if (input.isEmpty())
        input = QString::number(minimum());
}

void CNumberEdit::SelectCorrection()
{
    // Cleared first, so a later ordinary edit does not select the text again.
    m_corrected = false;
    // after the edit has taken the corrected text
    QTimer::singleShot(0, this,
                       [this]
                       {
                           setFocus();
                           selectAll();
                       });
}
