/*
 * Shows the current clue as read-only plain text below a bold caption. The hosted edit, m_edit,
 * holds the link to the crossword and the clue's bytes; its ShowClueText callbacks lead to
 * ShowText, which fetches the bytes, converts them with the edit's code page and fills the
 * control. Nothing flows back from the control to m_edit.
 */
#include "appviews/apprichedit.h"

#include <QEvent>
#include <QPainter>

#include "appviews/viewtext.h"
#include "fonts/qfontrecord.h"

CAppRichEditView::CAppRichEditView(CViewFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_caption(new QLabel(this)), m_control(new QTextEdit(this))
{
    setObjectName(QStringLiteral("CAppRichEditView"));
    m_caption->setObjectName(QStringLiteral("ClueCaption"));
    m_caption->setText(FromUtf8(m_frame.DialogText(101, 1207)));
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    m_caption->setBuddy(m_control);
    m_control->setObjectName(QStringLiteral("ClueText"));
    m_control->setAccessibleName(m_caption->text());
    m_control->setReadOnly(true);
    m_control->setAcceptRichText(false);
    m_control->installEventFilter(this);
    setFocusProxy(m_control);
    // Called here to give the control its first font; later calls follow changes of the label
    // font.
    SourceDataChanged();
    Layout();
}

CAppRichEditView::~CAppRichEditView() = default;

void CAppRichEditView::ShowText()
{
    unsigned char* text = nullptr;
    // The text pointer is valid only together with this length, so both are tested before the
    // conversion.
    const int length = m_edit.GetText(&text);
    // An empty clue clears the control: the previous word's clue must not
    // stay on screen as if it were this word's.
    if (length > 0 && text != nullptr)
        m_control->setPlainText(m_edit.GetCodePage().ToUnicode(text, length));
    else
        m_control->clear();
}

void CAppRichEditView::CHostedEdit::ShowClueText()
{
    m_window.ShowText();
}

// The argument is not used: both overloads reload the whole clue.
void CAppRichEditView::CHostedEdit::ShowClueText(int)
{
    m_window.ShowText();
}

void CAppRichEditView::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    m_edit.AttachCW(cw, reset);
}

void CAppRichEditView::DetachCW()
{
    m_edit.DetachCW();
    // Detaching the edit does not by itself empty the control, so the old clue is removed here.
    m_control->clear();
}

bool CAppRichEditView::GetViewState(CViewState& state)
{
    state.m_data.assign(m_edit.GetSaveDataSize(), 0);
    m_edit.GetSaveData(state.m_data.data());
    // This view has no font of its own. It saves a default record, and SetViewState does not read
    // it.
    state.m_font = CFontRecord();
    return true;
}

void CAppRichEditView::SetViewState(const CViewState& state)
{
    if (state.m_data.empty())
        return;
    // SetSaveData needs writable bytes, while the state is const.
    std::vector<unsigned char> bytes = state.m_data;
    m_edit.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void CAppRichEditView::SourceDataChanged()
{
    m_control->setFont(QFontFromRecord(m_frame.GetLabelFont()));
}

void CAppRichEditView::Layout()
{
    const int w = width(), h = height();
    const int ch = m_caption->sizeHint().height();
    m_caption->setGeometry(4, 4, std::max(0, w - 8), ch);
    // Starting at ch + 12 leaves 8 pixels below the caption, where paintEvent draws its line.
    m_control->setGeometry(4, ch + 12, std::max(0, w - 8), std::max(0, h - ch - 16));
}

void CAppRichEditView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CAppRichEditView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    const int y = m_caption->geometry().bottom() + 1;
    p.drawLine(4, y, width() - 4, y);
}

bool CAppRichEditView::eventFilter(QObject* watched, QEvent* event)
{
    // Focus reaches the control through the focus proxy or a click; either way the frame learns
    // that this view is the active one.
    if (watched == m_control && event->type() == QEvent::FocusIn)
        m_frame.ViewActivated(this);
    return QWidget::eventFilter(watched, event);
}
