// A whole-number edit with a spin control that cannot hold a value outside
// its range: a value typed below the lower limit becomes the lower limit, one
// above the upper limit becomes the upper limit, at once, and the corrected
// text is selected so the next keystroke replaces it. Text after the leading
// digits is dropped. An empty edit is allowed while typing and becomes the
// lower limit when the edit is left.
#pragma once

#include <QSpinBox>

class CNumberEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit CNumberEdit(int low, int high, QWidget* parent = nullptr);

    // The number the text stands for: its leading digits, 0 without any
    // (also for an empty edit), whatever the range.
    int TypedValue() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void SelectCorrection();

    mutable bool m_corrected = false;
};
