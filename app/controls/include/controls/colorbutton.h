// A button that shows a colour and offers a palette of colours in its menu,
// with one entry that opens the full colour dialog. Colours are COLORREF
// values (0x00BBGGRR, red in the low byte), as the settings store them.
#pragma once

#include <QColor>
#include <QToolButton>
#include <cstdint>

inline QColor QColorFromColorRef(uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline uint32_t ColorRefFromQColor(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

class CColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    uint32_t Color() const { return m_color; }
    void SetColor(uint32_t color); // no signal
    // Label of the menu entry that opens the colour dialog.
    void SetOtherColorText(const QString& text);

signals:
    void ColorChanged(uint32_t color);

private:
    void BuildMenu();
    void Choose(uint32_t color);
    void UpdateSwatch();

    uint32_t m_color = 0;
    QString m_otherText;
};
