/*
 * Runs the dialog that collects an export's file name, format and page options. SetRequest loads a
 * request into the controls and Request reads one back. Format and file extension are kept in
 * agreement from both sides: typing an extension selects the format, and choosing a format
 * rewrites the extension. Browsing sets both, and accept asks before an existing file is replaced
 * unless that path was already confirmed. The format is held in the combo box alone, so it is set
 * there before WithExtension or UpdateControls is called.
 */
#include "shell/exportdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "shell/texts.h"

namespace
{

// Order of the combo box and of the file chooser's filters. The item data holds the enum value, so
// this order need not match the enum.
constexpr EExportFormat kFormats[] = {EExportFormat::ePdf, EExportFormat::eSvg,
                                      EExportFormat::ePng, EExportFormat::eIpuz,
                                      EExportFormat::ePuz, EExportFormat::eHtml};

constexpr QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::Letter, QPageSize::A3,
                                             QPageSize::A5, QPageSize::Legal};

bool IsPaged(EExportFormat format)
{
    return format == EExportFormat::ePdf || format == EExportFormat::eSvg ||
           format == EExportFormat::ePng;
}

} // namespace

// The formats other than HTML need consecutive text ids from eExpDlgPdf in enum order. OnBrowse
// finds the format by comparing these texts, so no two may be equal.
QString CExportDlg::FilterOf(EExportFormat format)
{
    if (format == EExportFormat::eHtml)
        return CNText(eExpDlgHtml);
    return CNText(eExpDlgPdf + static_cast<unsigned>(format));
}

CExportDlg::CExportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CExportDlg"));
    setWindowTitle(WithoutMnemonic(CNText(eExpDlgTitle)));

    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("ExportPath"));
    m_path->setAccessibleName(WithoutMnemonic(CNText(eExpDlgFile)));
    m_path->setMinimumWidth(360);
    m_browse = new QPushButton(CNText(eExpDlgBrowse), this);
    // An auto-default button takes Enter while it has the focus; with that turned off, Enter still
    // means Export.
    m_browse->setAutoDefault(false);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);

    m_format = new QComboBox(this);
    m_format->setAccessibleName(WithoutMnemonic(CNText(eExpDlgFormat)));
    for (const EExportFormat f : kFormats)
        m_format->addItem(FilterOf(f), static_cast<int>(f));
    m_solution = new QCheckBox(CNText(eExpDlgSolution), this);

    m_pages = new QGroupBox(WithoutMnemonic(CNText(eExpDlgPages)), this);
    m_paper = new QComboBox(m_pages);
    m_paper->setAccessibleName(WithoutMnemonic(CNText(eExpDlgPaper)));
    for (const QPageSize::PageSizeId id : kPapers)
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
    m_portrait = new QRadioButton(CNText(eExpDlgPortrait), m_pages);
    m_landscape = new QRadioButton(CNText(eExpDlgLandscape), m_pages);
    m_portrait->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    orientation->addStretch(1);
    m_margins = new QSpinBox(m_pages);
    m_margins->setRange(0, 50);
    m_margins->setValue(15);
    m_margins->setSuffix(CNText(eExpDlgMm));
    m_margins->setAccessibleName(WithoutMnemonic(CNText(eExpDlgMargins)));
    m_dpi = new QSpinBox(m_pages);
    m_dpi->setRange(72, 1200);
    m_dpi->setValue(150);
    m_dpi->setSuffix(CNText(eExpDlgDpiSuffix));
    m_dpi->setAccessibleName(WithoutMnemonic(CNText(eExpDlgDpi)));
    // Made by hand, unlike the other row labels, because UpdateControls greys it together with the
    // field.
    m_dpiLabel = new QLabel(CNText(eExpDlgDpi), m_pages);
    m_dpiLabel->setBuddy(m_dpi);
    auto* pages = new QFormLayout(m_pages);
    pages->addRow(CNText(eExpDlgPaper), m_paper);
    pages->addRow(QString(), orientation);
    pages->addRow(CNText(eExpDlgMargins), m_margins);
    pages->addRow(m_dpiLabel, m_dpi);
    // the buddies of the labels QFormLayout made
    for (QWidget* field : {static_cast<QWidget*>(m_paper), static_cast<QWidget*>(m_margins)})
        if (auto* label = qobject_cast<QLabel*>(pages->labelForField(field)))
            label->setBuddy(field);

    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    m_note->setObjectName(QStringLiteral("ExportNote"));

    m_buttons = new QDialogButtonBox(this);
    m_buttons->addButton(CNText(eExpDlgExport), QDialogButtonBox::AcceptRole)->setDefault(true);
    m_buttons->addButton(QDialogButtonBox::Cancel);

    auto* form = new QFormLayout;
    form->addRow(CNText(eExpDlgFile), pathRow);
    form->addRow(CNText(eExpDlgFormat), m_format);
    form->addRow(QString(), m_solution);
    // QFormLayout sets no buddy for a row that holds a layout, so without this the caption's
    // shortcut would not reach the path field.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(pathRow)))
        label->setBuddy(m_path);
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(m_format)))
        label->setBuddy(m_format);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_pages);
    layout->addWidget(m_note);
    layout->addStretch(1);
    layout->addWidget(m_buttons);

    // The three calls to the user are callable members, so they can be replaced without touching
    // OnBrowse or accept. filter goes in as the preselected entry and comes back as the chosen
    // one.
    m_chooseFile = [this](const QString& path, QString& filter)
    {
        QStringList filters;
        for (const EExportFormat f : kFormats)
            filters << FilterOf(f);
        return QFileDialog::getSaveFileName(this, windowTitle(), path,
                                            filters.join(QLatin1String(";;")), &filter);
    };
    m_askReplace = [this](const QString& path)
    {
        return QMessageBox::question(
                   this, windowTitle(),
                   QDir::toNativeSeparators(path) + QLatin1String("\n\n") + CNText(eExpDlgReplace),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    m_tell = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

    // textEdited and activated report only the user's own actions. setText in OnFormatChosen
    // therefore does not call OnPathEdited, and setCurrentIndex in OnPathEdited does not rewrite
    // the text being typed.
    connect(m_path, &QLineEdit::textEdited, this, &CExportDlg::OnPathEdited);
    connect(m_format, qOverload<int>(&QComboBox::activated), this, &CExportDlg::OnFormatChosen);
    connect(m_browse, &QPushButton::clicked, this, &CExportDlg::OnBrowse);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CExportDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CExportDlg::reject);
    // Base for relative names until SetRequest brings an absolute path.
    m_folder = QDir::homePath();
    UpdateControls();
}

QPushButton* CExportDlg::ExportButton() const
{
    const QList<QAbstractButton*> buttons = m_buttons->buttons();
    for (QAbstractButton* b : buttons)
        if (m_buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

EExportFormat CExportDlg::Format() const
{
    return static_cast<EExportFormat>(m_format->currentData().toInt());
}

void CExportDlg::SetRequest(const CExportRequest& request)
{
    const QString path = QString::fromStdString(request.m_path);
    const QFileInfo info(path);
    if (info.isAbsolute())
        m_folder = info.absolutePath();
    // The format comes first because WithExtension reads it from the combo box. An unlisted format
    // gives -1, raised to 0, the first entry.
    m_format->setCurrentIndex(std::max(0, m_format->findData(static_cast<int>(request.m_format))));
    m_path->setText(WithExtension(QDir::toNativeSeparators(path)));
    m_solution->setChecked(request.m_pages.m_solution);
    const QPageSize::PageSizeId id = request.m_pages.m_pageSize.id();
    // A named size missing from the list, such as B4, is appended so that the request keeps its
    // paper. Custom is not added and falls back to the first entry, A4.
    int paper = m_paper->findData(static_cast<int>(id));
    if (paper < 0 && id != QPageSize::Custom)
    {
        m_paper->addItem(QPageSize::name(id), static_cast<int>(id));
        paper = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(std::max(0, paper));
    (request.m_pages.m_orientation == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);
    // The spin box shows just the left margin in whole millimetres, so the exact four are kept for
    // Request. A left margin of 12.7 shows as 13.
    m_requestMargins = request.m_pages.m_marginsMm;
    m_margins->setValue(static_cast<int>(std::lround(m_requestMargins.left())));
    m_dpi->setValue(request.m_dpi);
    m_confirmed.clear();
    UpdateControls();
}

// With PNG chosen, map.pdf loses 4 characters, the suffix and its dot, and becomes map.png, while
// v1.2 becomes v1.2.png. A blank path is returned as it is, so no name made of an extension alone
// arises.
QString CExportDlg::WithExtension(const QString& path) const
{
    const QString extension = QLatin1String(CNExportExtension(Format()));
    if (path.trimmed().isEmpty())
        return path;
    const QFileInfo info(path);
    EExportFormat named = EExportFormat::ePdf;
    QString base = path;
    // a known extension is replaced, anything else is kept as part of the name
    if (CNExportFormatOfPath(path.toStdString(), &named))
        base.chop(info.suffix().size() + 1);
    return base + QLatin1Char('.') + extension;
}

CExportRequest CExportDlg::Request() const
{
    CExportRequest request;
    request.m_format = Format();
    // A blank field stays blank; without the empty test below it would turn into the folder
    // itself. Otherwise the result is absolute: grid in the folder /tmp becomes /tmp/grid.pdf for
    // PDF.
    QString path = WithExtension(QDir::fromNativeSeparators(m_path->text().trimmed()));
    if (!path.isEmpty() && QFileInfo(path).isRelative())
        path = QDir(m_folder).filePath(path);
    request.m_path = QDir::cleanPath(path).toStdString();
    request.m_pages.m_solution = m_solution->isChecked();
    request.m_pages.m_pageSize =
        QPageSize(static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt()));
    request.m_pages.m_orientation =
        m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // An untouched value returns the exact margins: 13 still matches 12.7 rounded, so all four
    // original sides survive. Changed to 20, it sets every side to 20.
    const int margin = m_margins->value();
    request.m_pages.m_marginsMm = margin == static_cast<int>(std::lround(m_requestMargins.left()))
                                      ? m_requestMargins
                                      : QMarginsF(margin, margin, margin, margin);
    request.m_dpi = m_dpi->value();
    return request;
}

void CExportDlg::OnPathEdited(const QString& text)
{
    // a typed extension chooses the format
    EExportFormat format = EExportFormat::ePdf;
    // The text stays as typed; an unfinished or unknown extension leaves the format alone.
    if (CNExportFormatOfPath(QDir::fromNativeSeparators(text).toStdString(), &format))
    {
        m_format->setCurrentIndex(m_format->findData(static_cast<int>(format)));
        UpdateControls();
    }
}

void CExportDlg::OnFormatChosen(int)
{
    // setText moves the cursor to the end, so it is put back. It is capped because the text may
    // shrink: from grid.ipuz with the cursor at 9 to grid.puz, it lands at 8.
    const int cursor = m_path->cursorPosition();
    m_path->setText(WithExtension(m_path->text()));
    m_path->setCursorPosition(std::min(cursor, static_cast<int>(m_path->text().size())));
    UpdateControls();
}

void CExportDlg::OnBrowse()
{
    QString filter = FilterOf(Format());
    // An empty answer means the chooser was cancelled, and nothing changes. Otherwise the filter
    // sets the format first and the name's own extension second, so a.png chosen under the SVG
    // filter ends as PNG.
    const QString chosen = m_chooseFile(QString::fromStdString(Request().m_path), filter);
    if (chosen.isEmpty())
        return;
    // the chosen filter names the format unless the name carries its own
    for (const EExportFormat f : kFormats)
        if (FilterOf(f) == filter)
            m_format->setCurrentIndex(m_format->findData(static_cast<int>(f)));
    EExportFormat named = EExportFormat::ePdf;
    if (CNExportFormatOfPath(chosen.toStdString(), &named))
        m_format->setCurrentIndex(m_format->findData(static_cast<int>(named)));
    // Only the exact name the chooser saw counts as confirmed. If WithExtension altered it, accept
    // asks about the new name. cleanPath gives m_confirmed the form in which accept compares it.
    m_path->setText(QDir::toNativeSeparators(WithExtension(chosen)));
    // the file chooser has asked about replacing it already
    if (QFileInfo::exists(chosen) && WithExtension(chosen) == chosen)
        m_confirmed = QDir::cleanPath(chosen);
    UpdateControls();
}

// Must follow a change of the format made in code, since setCurrentIndex does not emit activated.
void CExportDlg::UpdateControls()
{
    const EExportFormat format = Format();
    const bool paged = IsPaged(format);
    const bool page = format == EExportFormat::eHtml;
    m_pages->setEnabled(paged);
    // ipuz and .puz always carry the solution; the web page is the puzzle or
    // its answers
    m_solution->setEnabled(paged || page);
    m_dpi->setEnabled(format == EExportFormat::ePng);
    m_dpiLabel->setEnabled(format == EExportFormat::ePng);
    if (page)
        m_note->setText(CNText(eExpDlgNoteHtml));
    else
        m_note->setText(paged
                            ? (format == EExportFormat::ePdf ? QString() : CNText(eExpDlgNotePages))
                            : CNText(eExpDlgNoteFormats));
    m_note->setVisible(!m_note->text().isEmpty());
}

// Returning without QDialog::accept keeps the dialog open.
void CExportDlg::accept()
{
    if (m_path->text().trimmed().isEmpty())
    {
        m_tell(CNText(eExpDlgNoName));
        m_path->setFocus();
        return;
    }
    // The field shows the full resolved path before the question, and keeps it if the user
    // declines.
    const QString path = QString::fromStdString(Request().m_path);
    m_path->setText(QDir::toNativeSeparators(path));
    if (QFileInfo::exists(path) && path != m_confirmed)
    {
        if (!m_askReplace(path))
            return;
        m_confirmed = path;
    }
    QDialog::accept();
}
