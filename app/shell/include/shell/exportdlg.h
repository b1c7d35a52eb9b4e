// The export dialog: the file, its format (taken from the file type and
// changing it), the answer key and the page options of the printed formats.
#pragma once

#include <QDialog>
#include <functional>

#include "export/exporter.h"
#include "shell/exportdlgstrings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CExportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CExportDlg(QWidget* parent = nullptr);

    // The dialog starts from request (its path may lack an extension).
    void SetRequest(const CExportRequest& request);
    // What the user chose; the path always ends in the format's extension.
    CExportRequest Request() const;

    // The file chooser of Browse (replaceable for tests): answers the chosen
    // path, empty when cancelled; filter is in and out the chosen filter.
    std::function<QString(const QString& path, QString& filter)> m_chooseFile;
    // The question whether to replace an existing file (true: replace), and
    // a message (both replaceable for tests).
    std::function<bool(const QString& path)> m_askReplace;
    std::function<void(const QString& text)> m_tell;

    QLineEdit* PathEdit() const { return m_path; }
    QComboBox* FormatBox() const { return m_format; }
    QCheckBox* SolutionBox() const { return m_solution; }
    QComboBox* PaperBox() const { return m_paper; }
    QRadioButton* LandscapeButton() const { return m_landscape; }
    QSpinBox* MarginsBox() const { return m_margins; }
    QSpinBox* DpiBox() const { return m_dpi; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* ExportButton() const;

    // The name filter of a format ("PDF document (*.pdf)").
    static QString FilterOf(EExportFormat format);

public slots:
    void accept() override;

private:
    void OnPathEdited(const QString& text);
    void OnFormatChosen(int index);
    void OnBrowse();
    void UpdateControls();
    EExportFormat Format() const;
    // path with the extension of the chosen format in place of its own
    QString WithExtension(const QString& path) const;

    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_solution = nullptr;
    QGroupBox* m_pages = nullptr;
    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QSpinBox* m_margins = nullptr;
    QLabel* m_dpiLabel = nullptr;
    QSpinBox* m_dpi = nullptr;
    QLabel* m_note = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    // the path the file chooser already asked to replace
    QString m_confirmed;
    // relative names are taken in the folder the dialog started from
    QString m_folder;
    // the page margin the request came with, kept unless the user changes it
    QMarginsF m_requestMargins;
};
