/*
 * Lets the user browse all headwords of the current dictionary, read an entry and add words to the
 * word list, one by one or a random number at once. Typing in the search field or moving in the
 * list sets m_selected, the number of the current word counted from 1, and shows its entry page.
 * The add button and the links in the page then act on that number. A change of dictionary resets
 * the model, the selection, the page and the fonts together through Refresh.
 */
#include "wordselui/srcallwordsdlg.h"

#include "dict/entrypage.h"
#include "dict/nlsadapter.h"
#include "dict/services.h"
#include "fonts/qfontrecord.h"
#include "nls/nls.h"
#include "wordselui/wordselstrings.h"
#include "wordselui/wordsources.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

// ---------------------------------------------------------------- headwords

CHeadwordModel::CHeadwordModel(CWordSources& sources, QObject* parent)
    : QAbstractListModel(parent), m_sources(sources)
{
    Reset();
}

// Must run after each change of dictionary, since m_count is a copy and data() reads the words
// from the current dictionary. Without a key file the list is empty.
void CHeadwordModel::Reset()
{
    beginResetModel();
    const CKeyFile* key = m_sources.Services().KeyFile();
    // a list view counts rows in int
    m_count = key != nullptr
                  ? static_cast<int>(std::min<std::uint32_t>(key->WordCount(), 0x7FFFFFFF))
                  : 0;
    endResetModel();
}

int CHeadwordModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

// Words are fetched and converted one at a time, when the view asks for a row, so a large
// dictionary need not be read in full. Rows count from 0 and words from 1: row 0 shows word 1.
QVariant CHeadwordModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return QVariant();
    const std::string word = m_sources.Services().Word(index.row() + 1);
    std::string utf8;
    // If the conversion fails, the raw bytes are shown as Latin-1, so the row does not stay blank.
    if (!NlsToUtf8(word, static_cast<unsigned>(m_sources.Services().WordCodePage()), utf8))
        return QString::fromLatin1(word.c_str());
    return QString::fromStdString(utf8);
}

// ---------------------------------------------------------------- entry page

CEntryBrowser::CEntryBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // The browser must not follow a link itself: an address in an entry page is a command, which
    // LinkActivated passes on for OnLink to parse.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::StyledPanel);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit LinkActivated(url.toString()); });
}

// Each byte of the page becomes one Latin-1 character, so any other character can reach the view
// only as an HTML entity. An empty page clears the view.
void CEntryBrowser::ShowPage(const std::string& page)
{
    m_page = page;
    if (page.empty())
        clear();
    else
        setHtml(QString::fromLatin1(page.data(), static_cast<qsizetype>(page.size())));
}

QVariant CEntryBrowser::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource &&
        name.toString().compare(QLatin1String(dict::kSpeakerPictureAddress), Qt::CaseInsensitive) ==
            0)
    {
        // The picture is drawn on the first request and then shared by all pages. The resource
        // must be registered by then, which the constructor of CWordSources does.
        static const QImage speaker = []
        {
            QSvgRenderer renderer(QStringLiteral(":/wordsel/speaker.svg"));
            QImage image(18, 16, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            return image;
        }();
        return speaker;
    }
    return QVariant(); // nothing else is ever fetched
}

// ---------------------------------------------------------------- count box

CCountEdit::CCountEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(CWordSelection::kMinRandomCount, CWordSelection::kMaxRandomCount);
    setAccelerated(true);
    // textEdited comes from typing only, so the setText in OnTextEdited does not call that slot
    // again.
    connect(lineEdit(), &QLineEdit::textEdited, this, &CCountEdit::OnTextEdited);
}

QValidator::State CCountEdit::validate(QString& text, int& pos) const
{
    (void)text;
    (void)pos;
    // anything may be typed: it is corrected at once
    return QValidator::Acceptable;
}

// Uses the same rule as OnTextEdited, so text corrected here gives the same number as text
// corrected while typing.
void CCountEdit::fixup(QString& input) const
{
    input = QString::number(CWordSelection::CountOfText(input.toStdString()));
}

// Turns the text into a count after each keystroke and writes the number back if it reads
// differently. If "07" counts as 7, the field then shows "7". The cursor goes to the end because
// replacing the text loses its place.
void CCountEdit::OnTextEdited(const QString& text)
{
    const int value = CWordSelection::CountOfText(text.toStdString());
    const QString corrected = QString::number(value);
    if (corrected != text)
    {
        lineEdit()->setText(corrected);
        lineEdit()->setCursorPosition(static_cast<int>(corrected.size()));
    }
    setValue(value);
}

// ---------------------------------------------------------------- the pane

CSrcAllWordsDlg::CSrcAllWordsDlg(CWordSources& sources, QWidget* parent)
    : QWidget(parent), m_sources(sources)
{
    setObjectName(QStringLiteral("CSrcAllWordsDlg"));
    setAccessibleName(sources.DialogText(201));
    m_caption = new QLabel(sources.DialogText(201, 1072), this);
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    auto* searchLabel = new QLabel(sources.DialogText(201, 1071), this);
    m_search = new QLineEdit(this);
    m_search->setAccessibleName(sources.DialogText(201, 1071));
    searchLabel->setBuddy(m_search);

    m_model = new CHeadwordModel(sources, this);
    m_list = new QListView(this);
    m_list->setModel(m_model);
    // Equal row heights let the view lay out a long list without measuring every word.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAccessibleName(sources.DialogText(201, 1072));

    auto* entryLabel = new QLabel(sources.DialogText(201, 1078), this);
    m_page = new CEntryBrowser(this);
    m_page->setAccessibleName(sources.DialogText(201, 1078));
    entryLabel->setBuddy(m_page);
    m_add = new QPushButton(sources.DialogText(201, 1077), this);
    auto* countLabel = new QLabel(sources.DialogText(201, 1074), this);
    m_count = new CCountEdit(this);
    m_count->setAccessibleName(sources.DialogText(201, 1074));
    countLabel->setBuddy(m_count);
    m_random = new QPushButton(sources.DialogText(201, 1075), this);
    m_search->setToolTip(sources.Text(eStrTipFindWord));
    m_list->setToolTip(sources.Text(eStrTipHeadwords));
    m_page->setToolTip(sources.Text(eStrTipEntryPage));
    m_add->setToolTip(sources.Text(eStrTipAddWord));
    m_count->setToolTip(sources.Text(eStrTipRandomCount));
    m_random->setToolTip(sources.Text(eStrTipAddRandom));
    // the count is the application's, read now and stored when the pane goes
    m_count->setValue(sources.Selection().RandomWordCount());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_caption);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto* search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(m_search, 1);
    layout->addLayout(search);
    layout->addWidget(m_list, 3);
    layout->addWidget(entryLabel);
    layout->addWidget(m_page, 2);
    // the count above the two buttons keeps the pane narrow in every language
    auto* count = new QHBoxLayout;
    count->addWidget(countLabel);
    count->addWidget(m_count, 1);
    layout->addLayout(count);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addStretch(1);
    buttons->addWidget(m_random);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textEdited, this, &CSrcAllWordsDlg::OnSearchText);
    // This covers both mouse and keyboard, and also SelectWord, which moves the current index
    // itself.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(m_list, &QListView::activated, this, [this] { AddSelected(); });
    connect(m_page, &CEntryBrowser::LinkActivated, this, &CSrcAllWordsDlg::OnLink);
    connect(m_add, &QPushButton::clicked, this, &CSrcAllWordsDlg::AddSelected);
    connect(m_random, &QPushButton::clicked, this, &CSrcAllWordsDlg::AddRandom);
    connect(&m_sources, &CWordSources::DictionaryChanged, this, &CSrcAllWordsDlg::Refresh);
    Refresh();
}

CSrcAllWordsDlg::~CSrcAllWordsDlg()
{
    // The child widgets are deleted after this body, so m_count can still be read. The
    // CWordSources object and its selection must outlive the pane.
    m_sources.Selection().SetRandomWordCount(m_count->value());
}

// Brings the whole pane to the current dictionary. m_selected goes back to 0, meaning no word,
// because a number from the old dictionary would name another word in the new one.
void CSrcAllWordsDlg::Refresh()
{
    m_model->Reset();
    m_selected = 0;
    m_page->ShowPage(std::string());
    if (m_model->rowCount() > 0)
        m_search->clear();
    // Headwords and search text share the word font, while the entry page starts from the
    // translation font.
    const QFont wordFont = QFontFromRecord(m_sources.Services().WordFont());
    m_list->setFont(wordFont);
    m_search->setFont(wordFont);
    m_page->document()->setDefaultFont(QFontFromRecord(m_sources.Services().TranslationFont()));
}

void CSrcAllWordsDlg::OnCurrentChanged(const QModelIndex& current)
{
    // An invalid index changes nothing here; Refresh clears the number and the page itself.
    if (!current.isValid())
        return;
    m_selected = static_cast<std::uint32_t>(current.row()) + 1;
    ShowEntry(m_selected);
}

void CSrcAllWordsDlg::ShowEntry(std::uint32_t w)
{
    // If no page can be made for the word, the view is emptied, so the previous entry does not
    // stay beside the new word.
    const std::optional<std::string> page = dict::MakeEntryPage(m_sources.Services(), w);
    m_page->ShowPage(page ? *page : std::string());
}

// Makes word w current, scrolls it to the middle and shows its entry. Word 5 is row 4. Numbers
// outside 1 to rowCount() are ignored, and so is every call while the list is empty.
void CSrcAllWordsDlg::SelectWord(std::uint32_t w)
{
    if (w < 1 || static_cast<int>(w) > m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(static_cast<int>(w) - 1);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // If the row was current already, no currentChanged signal arrives, so the number and the page
    // are also set directly.
    m_selected = w;
    ShowEntry(w);
}

// The typed text is converted to the code page of the dictionary before the search. A result of 0
// means no match, and the current word and page then stay.
void CSrcAllWordsDlg::OnSearchText(const QString& text)
{
    std::string bytes;
    if (!NlsFromUtf8(text.toStdString(), static_cast<unsigned>(m_sources.Services().WordCodePage()),
                     bytes))
        return; // a character the dictionary cannot hold finds nothing
    const std::uint32_t w = m_sources.Selection().FindAsYouType(bytes);
    if (w != 0)
        SelectWord(w);
}

// Both kinds of link refer to the word whose page is shown. This holds because m_selected is set
// before or together with the page. Other kinds of link do nothing.
void CSrcAllWordsDlg::OnLink(const QString& target)
{
    const dict::CPageLink link = dict::ParsePageLink(target.toStdString());
    if (link.kind == dict::CPageLink::eInsertTranslation)
        m_sources.Selection().InsertTranslation(m_sources, m_selected, link);
    else if (link.kind == dict::CPageLink::ePlaySound)
        m_sources.PlayPronunciation(m_sources.Services().Word(m_selected));
}

void CSrcAllWordsDlg::AddSelected()
{
    if (m_selected != 0)
        m_sources.Selection().AddWordNumber(m_sources, m_selected);
}

// The count is stored as well as used, so the selection knows it before the pane is destroyed.
void CSrcAllWordsDlg::AddRandom()
{
    m_sources.Selection().SetRandomWordCount(m_count->value());
    m_sources.Selection().AddRandomWords(m_sources, m_count->value());
}
