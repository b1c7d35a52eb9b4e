/*
 * Ties an editable zoom box on a toolbar to whichever view is active. The zoom itself lives in the
 * view: each operation asks m_activeView again, and a null view or a false GetZoom means there is
 * nothing to zoom. Picked and typed values go to the view and then m_changed is called, while Step
 * and Fit only report whether they acted. Update carries the view's state back into the box. Both
 * callbacks are called unchecked, so neither may be empty.
 */
#include "shell/zoombox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "appviews/docviewwindow.h"
#include "appviews/glwindow.h"
#include "commands/commandids.h"
#include "document/crucinetdoc.h"
#include "shell/commands.h"
#include "shell/texts.h"

CZoomBox::CZoomBox(QToolBar* bar, std::function<CDocViewWindow*()> activeView,
                   std::function<void()> changed)
    : QObject(bar), m_box(new QComboBox(bar)), m_activeView(std::move(activeView)),
      m_changed(std::move(changed))
{
    m_box->setObjectName(QStringLiteral("Zoom%1").arg(ID_ZOOM));
    for (const int factor : kZoomFactors)
        m_box->addItem(QStringLiteral("%1%").arg(factor), factor);
    m_box->setCurrentIndex(0);
    m_box->setMinimumWidth(80);
    // a factor of the list, or one typed in ("150" is 150 %)
    m_box->setEditable(true);
    // Without this, Enter would add the typed text as an item that has no factor in its data, and
    // OnChosen would read it as 0.
    m_box->setInsertPolicy(QComboBox::NoInsert);
    connect(m_box->lineEdit(), &QLineEdit::returnPressed, this, &CZoomBox::OnTyped);
    m_box->setAccessibleName(WithoutMnemonic(CNText(ID_ZOOM)));
    m_box->setToolTip(CommandToolTip(ID_ZOOM));
    connect(m_box, &QComboBox::activated, this, &CZoomBox::OnChosen);
}

bool CZoomBox::CanStep() const
{
    int percent = 0;
    CDocViewWindow* view = m_activeView();
    return view != nullptr && view->GetZoom(percent);
}

bool CZoomBox::Step(bool in)
{
    CDocViewWindow* view = m_activeView();
    int percent = 0;
    if (view == nullptr || !view->GetZoom(percent))
        return false;
    view->SetZoom(NextZoomFactor(percent, in));
    return true;
}

bool CZoomBox::Fit()
{
    // A window that fits its crossword itself answers the command first;
    // the OpenGL views show the whole crossword at 100 %.
    CDocViewWindow* view = m_activeView();
    int percent = 0;
    if (view == nullptr || !view->GetZoom(percent))
        return false;
    view->SetZoom(100);
    return true;
}

void CZoomBox::Update()
{
    // While the person is in the box its text is left alone, or a half-typed factor would be
    // overwritten.
    if (m_box->hasFocus() || m_box->lineEdit()->hasFocus())
        return;
    CDocViewWindow* view = m_activeView();
    CCommandState zoom;
    const bool enabled = view != nullptr && view->UpdateCommand(ID_ZOOM, zoom) && zoom.m_enabled;
    m_box->setEnabled(enabled);
    const QString text = enabled ? QString::fromStdString(zoom.m_text) : QString();
    // Setting equal text again would still move the cursor and drop a selection.
    if (m_box->currentText() != text)
        m_box->setEditText(text);
}

void CZoomBox::OnChosen(int index)
{
    if (CDocViewWindow* view = m_activeView())
    {
        view->SetZoom(m_box->itemData(index).toInt());
        view->Widget()->setFocus(Qt::OtherFocusReason);
    }
    m_changed();
}

void CZoomBox::OnTyped()
{
    CDocViewWindow* view = m_activeView();
    if (view == nullptr)
        return;
    auto* gl = dynamic_cast<CGLCrosswordWindow*>(view->Widget());
    if (gl == nullptr)
    {
        // "150" or "150%": whole percent for the other windows with a zoom
        int percent = 0;
        // atof stops at the first character that is no number, so "150%" gives 150 and "abc" gives
        // 0, which the next test refuses.
        const double typed = std::atof(m_box->currentText().toStdString().c_str());
        // The cap comes before rounding so that the result fits an int: 149.6 becomes 150, 1e12
        // becomes 1000000.
        if (std::isfinite(typed) && typed >= 1.0 && view->GetZoom(percent))
            view->SetZoom(static_cast<int>(std::lround(std::min(typed, 1.0e6))));
        view->Widget()->setFocus(Qt::OtherFocusReason);
        CCommandState zoom;
        // Shows the view's own text, which also replaces refused input.
        if (view->UpdateCommand(ID_ZOOM, zoom))
            m_box->setEditText(QString::fromStdString(zoom.m_text));
        m_changed();
        return;
    }
    // the view takes the focus; the box shows what was set
    const std::string shown = gl->ApplyZoomText(m_box->currentText().toStdString());
    m_box->setEditText(QString::fromStdString(shown));
    m_changed();
}
