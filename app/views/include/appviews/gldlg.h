// CGLDlg: the options page of the OpenGL views' textures (dialog template
// 172, caption eStrOpenGLPage): the five textures of the views with their
// tile counts, the preview's texture and tiles, the paper texture, three
// options, the texture mode and the relief. A page of the options sheet;
// it applies its own changes when the sheet's Apply or OK is used.
#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "appviews/glsettings.h"
#include "appviews/viewframe.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// What the page needs of the program: the settings it edits, and who is
// told of a change. Without a document nobody is told.
class CGLDlgTarget
{
public:
    virtual ~CGLDlgTarget() = default;
    virtual CGLSettings& Settings() = 0;
    // The preview's texture or tiles changed: the first preview window of
    // the active document learns it (SourceDataChanged), then all views are
    // drawn anew.
    virtual void PreviewSourceChanged() = 0;
    // The views' textures or options changed: the first preview window,
    // then every CGL3DView and CAppCWGLView of the active document, then all
    // views are drawn anew.
    virtual void OpenGLSourceChanged() = 0;
    // A refused value: the message, then the control gets the focus.
    virtual void Refused(const std::string& message) = 0;
};

class CGLDlg : public QWidget
{
    Q_OBJECT

public:
    CGLDlg(CViewFrame& frame, CGLDlgTarget& target, QWidget* parent = nullptr);

    // The controls from the settings.
    void Init();
    // Reads the controls back, checks them (tile counts 1-100, no line
    // breaks in file names) and stores what changed, telling whom the rules
    // name. False, with the message shown and nothing stored, for a refused
    // value.
    bool Apply();
    bool IsModified() const { return m_modified; }
    QString Caption() const;

    // For tests: the controls by their numbers.
    QLineEdit* TextureEdit(int i) { return m_texture[static_cast<size_t>(i)]; }
    QLineEdit* TileEdit(int i, bool y)
    {
        return y ? m_tileY[static_cast<size_t>(i)] : m_tileX[static_cast<size_t>(i)];
    }
    QLineEdit* PreviewTextureEdit() { return m_previewTexture; }
    QLineEdit* PreviewTileEdit(bool y) { return y ? m_previewTileY : m_previewTileX; }
    QLineEdit* PaperTextureEdit() { return m_paperTexture; }
    QCheckBox* Option(int i) { return m_option[static_cast<size_t>(i)]; }
    QRadioButton* ModeButton(int mode) { return mode == 0 ? m_mode0 : m_mode1; }
    QSlider* LevelSlider() { return m_level; }

signals:
    // A control changed: the sheet enables its Apply button.
    void Modified();

private:
    QLineEdit* NumberEdit();
    QPushButton* BrowseButton(QLineEdit* edit, bool anySize);
    void SetModified();
    // A tile count 1-100 from an edit; false (message, focus) otherwise.
    bool ReadTile(QLineEdit* edit, int* value);
    bool ReadFileName(QLineEdit* edit, std::string* value);

    CViewFrame& m_frame;
    CGLDlgTarget& m_target;
    std::array<QLineEdit*, 5> m_texture{};
    std::array<QLineEdit*, 5> m_tileX{};
    std::array<QLineEdit*, 5> m_tileY{};
    QLineEdit* m_previewTexture = nullptr;
    QLineEdit* m_previewTileX = nullptr;
    QLineEdit* m_previewTileY = nullptr;
    QLineEdit* m_paperTexture = nullptr;
    std::array<QCheckBox*, 3> m_option{};
    QRadioButton* m_mode0 = nullptr;
    QRadioButton* m_mode1 = nullptr;
    QSlider* m_level = nullptr;
    bool m_modified = false;
    bool m_filling = false;
};
