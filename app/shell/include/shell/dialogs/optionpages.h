// The display pages of the options sheet: fonts and focus colours
// (CFontDlg), colours and light of the OpenGL views (COptExtDlg) and the
// generation preview (COptPrevDlg). Each copies the settings in when it is
// made, marks itself modified when a control changes and stores its values
// on the sheet's Apply or OK, telling the views as its rules say.
#pragma once

#include <QDialog>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "dict/fontrecord.h"
#include "document/settingsrecord.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class CColorButton;

// Who the pages tell of stored changes.
struct COptionTargets
{
    std::function<void()> m_refreshViews;    // every view, the source data changed
    std::function<void()> m_redrawFlatViews; // the flat views' font or colours changed
    std::function<void()> m_previewChanged;  // the preview's source data changed
    std::function<std::pair<bool, uint32_t>()> m_getTransparency; // profile values
    std::function<void(bool, uint32_t)> m_setTransparency;
};

class COptionPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    bool IsModified() const { return m_modified; }
    virtual QString Caption() const = 0;
    // Stores the page's values; false when one is refused.
    virtual bool Apply() = 0;

signals:
    void Modified();

protected:
    void SetModified();
    bool m_modified = false;
    bool m_filling = false;
};

class CFontDlg : public COptionPage
{
    Q_OBJECT
public:
    CFontDlg(CDocumentSettings& document, CDisplaySettings& display, COptionTargets targets,
             QWidget* parent = nullptr);
    QString Caption() const override;
    bool Apply() override;

    // The font dialog on ViewFont (false) or LabelFont (true).
    void ChooseFont(bool label);
    // Replaces the font dialog (tests); false: cancelled.
    std::function<bool(QFont&)> m_fontDialog;

    QPushButton* FontButton(bool label) const { return label ? m_labelButton : m_viewButton; }
    QLineEdit* FaceEdit(bool label) const { return label ? m_labelFace : m_viewFace; }
    CColorButton* ColorButton(int id) const; // 1097-1100
    QRadioButton* QualityButton(int quality) const;
    const CFontRecord& ViewFont() const { return m_viewFont; }
    const CFontRecord& LabelFont() const { return m_labelFont; }

private:
    void ShowFonts();

    CDocumentSettings& m_document;
    CDisplaySettings& m_display;
    COptionTargets m_targets;
    CFontRecord m_viewFont;
    CFontRecord m_labelFont;
    QPushButton* m_viewButton;
    QPushButton* m_labelButton;
    QLineEdit* m_viewFace;
    QLineEdit* m_labelFace;
    CColorButton* m_viewColor1;
    CColorButton* m_glColor6;
    CColorButton* m_viewColor2;
    CColorButton* m_glColor1;
    QButtonGroup* m_quality;
};

class COptExtDlg : public COptionPage
{
    Q_OBJECT
public:
    COptExtDlg(CDisplaySettings& display, COptionTargets targets, QWidget* parent = nullptr);
    QString Caption() const override;
    bool Apply() override;

    CColorButton* ColorButton(int id) const; // 1158-1162, 1166, 1169
    QCheckBox* GlFlagBox() const { return m_glFlag; }
    QCheckBox* TransparencyBox() const { return m_useTransparency; }
    QSlider* Slider(int id) const; // 1163, 1164, 1171

private:
    void UpdateEnabled();

    CDisplaySettings& m_display;
    COptionTargets m_targets;
    CColorButton* m_glColor2;
    CColorButton* m_glColor3;
    CColorButton* m_glColor5;
    CColorButton* m_glColor4;
    QCheckBox* m_glFlag;
    CColorButton* m_glColor7;
    CColorButton* m_glColor8;
    QLabel* m_glColor7Label;
    QLabel* m_glColor8Label;
    QCheckBox* m_useTransparency;
    CColorButton* m_transparency;
    QLabel* m_transparencyLabel;
    QSlider* m_value1;
    QSlider* m_value3;
    QSlider* m_value2;
};

class COptPrevDlg : public COptionPage
{
    Q_OBJECT
public:
    COptPrevDlg(CDisplaySettings& display, COptionTargets targets, QWidget* parent = nullptr);
    QString Caption() const override;
    bool Apply() override;

    QSlider* RotationSlider() const { return m_rotate; }
    QSlider* LightSlider() const { return m_light; }
    QCheckBox* OptionBox(int i) const { return m_options[i]; } // PreviewOption1-4
    QRadioButton* FlagButton(bool textured) const { return textured ? m_textured : m_plain; }

private:
    CDisplaySettings& m_display;
    COptionTargets m_targets;
    QSlider* m_rotate;
    QSlider* m_light;
    QCheckBox* m_options[4];
    QRadioButton* m_plain;
    QRadioButton* m_textured;
};

// The options sheet (caption eStrOptionsTitle): its pages in order, OK, Cancel
// and Apply. Apply is enabled while a page is modified; it applies every
// modified page in order and stops at a page that refuses a value, which
// comes to the front. OK applies as Apply does and closes only when every
// page took its values.
class CCNPropertyDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CCNPropertyDlg(QWidget* parent = nullptr);

    // A page with a Modified() signal; apply answers false for a refused
    // value, modified whether the page has changes.
    void AddPage(QWidget* page, const QString& caption, std::function<bool()> apply,
                 std::function<bool()> modified);
    void AddPage(COptionPage* page);

    bool Apply();
    void accept() override;

    class QTabWidget* Pages() const { return m_tabs; }
    QPushButton* ApplyButton() const { return m_apply; }

private slots:
    void PageModified();

private:
    struct CPage
    {
        QWidget* m_widget;
        std::function<bool()> m_apply;
        std::function<bool()> m_modified;
    };
    void UpdateApply();

    class QTabWidget* m_tabs;
    QPushButton* m_apply;
    std::vector<CPage> m_pages;
};
