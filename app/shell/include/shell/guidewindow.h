// The user guide: HTML pages compiled into the program, one per language,
// shown in a window of its own beside the main window (not modal, so a
// person can read and work at once). Back, Forward and Contents walk the
// guide's links; Close and Esc hide the window, which keeps its place for
// the next F1.
#pragma once

#include <QUrl>
#include <QWidget>
#include <string>

class QPushButton;
class QTextBrowser;

class CGuideWindow : public QWidget
{
    Q_OBJECT
public:
    // languageCode: the code of the loaded language pack; it chooses the
    // guide's language.
    CGuideWindow(const std::string& languageCode, QWidget* parent);

    // The guide of a language pack: German for "GE", English otherwise.
    static QUrl GuideSource(const std::string& languageCode);

    // Shows the table of contents at the top of the guide.
    void ShowContents();

    QTextBrowser* Browser() const { return m_browser; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* ForwardButton() const { return m_forward; }
    QPushButton* ContentsButton() const { return m_contents; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QTextBrowser* m_browser;
    QPushButton* m_back;
    QPushButton* m_forward;
    QPushButton* m_contents;
    QPushButton* m_close;
};
