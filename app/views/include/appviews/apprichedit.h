// CAppRichEditView: the clue of the word the solver is on, read-only, under
// a caption.
#pragma once

#include <QLabel>
#include <QTextEdit>

#include "appviews/viewframe.h"
#include "views/cnedit.h"

// Shows clue text by pairing a Qt widget with a CCNEdit model that it owns. The model holds the
// crossword pointer, and its clue callbacks are overridden in a nested class that keeps a
// reference to this window, where the caption and text control live.
class CAppRichEditView : public QWidget, public CDocViewWindow
{
    Q_OBJECT

public:
    explicit CAppRichEditView(CViewFrame& frame, QWidget* parent = nullptr);
    ~CAppRichEditView() override;

    CCNEdit& Edit() { return m_edit; }
    QTextEdit& Control() { return *m_control; }

    // ---- CDocViewWindow
    bool DocView(EDocView& view) const override
    {
        view = eDocViewClueText;
        return true;
    }
    QWidget* Widget() override { return this; }
    void AttachCW(CCW* cw, bool reset) override;
    void DetachCW() override;
    CCW* GetCW() const { return m_edit.m_pCW; }
    // Reads the model's own pointer, as GetCW does, so the window keeps no second copy that could
    // go stale.
    CCW* AttachedCW() override { return m_edit.m_pCW; }
    bool GetViewState(CViewState& state) override;
    void SetViewState(const CViewState& state) override;
    void SourceDataChanged() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CHostedEdit : public CCNEdit
    {
    public:
        explicit CHostedEdit(CAppRichEditView& window) : m_window(window) {}
        // Both overloads are overridden together, since declaring just one would hide the other
        // from calls made through CHostedEdit.
        void ShowClueText() override;
        void ShowClueText(int) override;

    private:
        CAppRichEditView& m_window;
    };

    void Layout();
    void ShowText();

    CViewFrame& m_frame;
    // Receives *this before m_caption and m_control are set, so its constructor may only bind the
    // reference.
    CHostedEdit m_edit{*this};
    QLabel* m_caption;
    QTextEdit* m_control;
};
