/*
 * Draws the current colour as the button's icon and offers the fixed palette in a drop-down menu.
 * Menu picks and the colour dialog both go through Choose, which stores the value, redraws the
 * swatch and emits ColorChanged; SetColor stores and redraws without the signal. Colours are kept
 * with the top byte cleared, so they compare equal whatever that byte held.
 */
#include "controls/colorbutton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace
{

// The palette offered in the menu, as COLORREF values.
constexpr uint32_t kPalette[] = {
    0x00000000, 0x00808080, 0x00C0C0C0, 0x00FFFFFF, 0x000000FF, 0x00000080, 0x0000FFFF, 0x00008080,
    0x0000FF00, 0x00008000, 0x00FFFF00, 0x00808000, 0x00FF0000, 0x00800000, 0x00FF00FF, 0x00800080,
};

QIcon Swatch(uint32_t color, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.setBrush(QColorFromColorRef(color));
    // A one-pixel pen draws a rectangle one pixel beyond its size, so a 16x16 swatch needs a 15x15
    // rectangle to keep its right and bottom edges.
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

CColorButton::CColorButton(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    setIconSize(QSize(32, 14));
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this,
            [this]
            {
                const QColor c =
                    QColorDialog::getColor(QColorFromColorRef(m_color), this, m_otherText);
                if (c.isValid())
                    Choose(ColorRefFromQColor(c));
            });
    BuildMenu();
    UpdateSwatch();
}

void CColorButton::SetColor(uint32_t color)
{
    m_color = color & 0x00FFFFFFu;
    UpdateSwatch();
}

void CColorButton::SetOtherColorText(const QString& text)
{
    m_otherText = text;
    BuildMenu();
}

void CColorButton::BuildMenu()
{
    auto* menu = new QMenu(this);
    for (const uint32_t c : kPalette)
    {
        QAction* a = menu->addAction(Swatch(c, QSize(16, 16)), QColorFromColorRef(c).name());
        connect(a, &QAction::triggered, this, [this, c] { Choose(c); });
    }
    menu->addSeparator();
    QAction* other = menu->addAction(m_otherText);
    // Clicking the button opens the dialog, so this entry takes the same path as the face.
    connect(other, &QAction::triggered, this, [this] { click(); });
    // The first call has no old menu and deletes null; later calls would otherwise pile up menus
    // as children of the button.
    delete this->menu();
    setMenu(menu);
}

void CColorButton::Choose(uint32_t color)
{
    const uint32_t c = color & 0x00FFFFFFu;
    if (c == m_color)
        return;
    m_color = c;
    UpdateSwatch();
    emit ColorChanged(c);
}

void CColorButton::UpdateSwatch()
{
    setIcon(Swatch(m_color, iconSize()));
    setToolTip(QColorFromColorRef(m_color).name());
}
