// The words pane (dialog 201): every headword of the dictionary in a virtual
// list, a search box that finds words as they are typed, the entry page of
// the selected word, and buttons that add the word or random words.
#pragma once

#include <QAbstractListModel>
#include <QSpinBox>
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <string>

class CWordSources;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// The headwords, served from the key file: row i is word number i + 1 (the
// theme filter does not apply).
class CHeadwordModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CHeadwordModel(CWordSources& sources, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // After the dictionary changed.
    void Reset();

private:
    CWordSources& m_sources;
    int m_count = 0;
};

// The entry page: shows the page's HTML, reports its links and never
// navigates or fetches anything itself; the speaker picture comes from the
// program's resources.
class CEntryBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit CEntryBrowser(QWidget* parent = nullptr);
    // The page bytes (plain ASCII); an empty page is "about:blank".
    void ShowPage(const std::string& page);
    const std::string& Page() const { return m_page; }
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void LinkActivated(const QString& target);

private:
    std::string m_page;
};

// The random word count: 1 to 100000, corrected at once while typing (a value
// below 1 or no number becomes 1, one above 100000 becomes 100000), with the
// caret at the end.
class CCountEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit CCountEdit(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& input) const override;

private:
    void OnTextEdited(const QString& text);
};

class CSrcAllWordsDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CSrcAllWordsDlg(CWordSources& sources, QWidget* parent = nullptr);
    ~CSrcAllWordsDlg() override;

    // After the dictionary changed: the list is reset, the search box
    // cleared (when the dictionary has words), the fonts applied.
    void Refresh();

    // The word number of the last selected headword (0: none).
    std::uint32_t SelectedWord() const { return m_selected; }
    // Selects word number w (1-based) and shows its entry page.
    void SelectWord(std::uint32_t w);
    void OnSearchText(const QString& text);
    void OnLink(const QString& target);
    void AddSelected();
    void AddRandom();

    QListView* HeadwordList() const { return m_list; }
    QLineEdit* SearchBox() const { return m_search; }
    CEntryBrowser* EntryPage() const { return m_page; }
    CCountEdit* CountBox() const { return m_count; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RandomButton() const { return m_random; }

private:
    void OnCurrentChanged(const QModelIndex& current);
    void ShowEntry(std::uint32_t w);

    CWordSources& m_sources;
    CHeadwordModel* m_model = nullptr;
    QLabel* m_caption = nullptr;
    QLineEdit* m_search = nullptr;
    QListView* m_list = nullptr;
    CEntryBrowser* m_page = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_random = nullptr;
    CCountEdit* m_count = nullptr;
    std::uint32_t m_selected = 0;
};
