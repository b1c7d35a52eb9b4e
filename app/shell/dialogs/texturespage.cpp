/*
 * Puts the textures dialog of the OpenGL views into the options sheet and gives it a buffer of
 * settings to work on. The buffer is filled once, when the page is added, from the display record
 * and from the application's preview and paper values. Changes made through it reach those places
 * only when the dialog sends one of its two change notifications, which store the whole buffer and
 * then call the refresh. The returned object holds that buffer, so the caller keeps it as long as
 * the page.
 */
#include "shell/dialogs/texturespage.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/crucinetapp.h"
#include "shell/dialogs/optionpages.h"
#include "shell/texts.h"
#include "views/gldlg.h"

namespace
{

// The textures page works on the OpenGL settings of the views: a copy of
// the record's and the profile's values, stored back when it applies.
class CTexturesTarget : public CGLDlgTarget
{
public:
    CTexturesTarget(CCrucinetApp& app, std::function<void()> refresh)
        : m_app(app), m_refresh(std::move(refresh))
    {
        const CDisplaySettings& d = app.Settings().m_display;
        m_gl.Texture = {d.Texture1, d.Texture2, d.Texture3, d.Texture4, d.Texture5};
        for (size_t i = 0; i < m_gl.TextureTiling.size(); ++i)
            m_gl.TextureTiling[i] = {d.TextureTiling[i].x, d.TextureTiling[i].y};
        m_gl.GlOption1 = d.GlOption1;
        m_gl.GlOption2 = d.GlOption2;
        m_gl.GlOption3 = d.GlOption3;
        m_gl.GlLevel = d.GlLevel;
        // The record has a yes/no value where the buffer has a number. Store turns every nonzero
        // number into true, so a 2 would come back as 1 at the next fill.
        m_gl.GlMode = d.GlMode ? 1 : 0;
        m_gl.PreviewTexture = app.GetPreviewTexture();
        app.GetPreviewTiling(m_gl.PreviewTextreTileX, m_gl.PreviewTextreTileY);
        m_gl.PaperTexture = app.GetPaperTexture();
    }

    CGLSettings& Settings() override { return m_gl; }
    void PreviewSourceChanged() override { Store(); }
    void OpenGLSourceChanged() override { Store(); }
    void Refused(const std::string& message) override
    {
        const QString text = QString::fromStdString(message);
        // A hook that is set replaces the box, so nothing waits for a person. Its answer is
        // dropped, because OK is the only button offered.
        if (m_app.m_messageHook)
            m_app.m_messageHook(0, eMsgOk, text);
        else
            QMessageBox::information(QApplication::activeModalWidget(), CNText(eStrProgramName),
                                     text);
    }

private:
    // Both notifications write every value, not just the group that changed; two in a row store
    // the same values twice and refresh twice.
    void Store()
    {
        CDisplaySettings& d = m_app.Settings().m_display;
        d.Texture1 = m_gl.Texture[0];
        d.Texture2 = m_gl.Texture[1];
        d.Texture3 = m_gl.Texture[2];
        d.Texture4 = m_gl.Texture[3];
        d.Texture5 = m_gl.Texture[4];
        for (size_t i = 0; i < m_gl.TextureTiling.size(); ++i)
            d.TextureTiling[i] = {m_gl.TextureTiling[i].first, m_gl.TextureTiling[i].second};
        d.GlOption1 = m_gl.GlOption1;
        d.GlOption2 = m_gl.GlOption2;
        d.GlOption3 = m_gl.GlOption3;
        d.GlLevel = m_gl.GlLevel;
        d.GlMode = m_gl.GlMode != 0;
        m_app.SetPreviewTexture(m_gl.PreviewTexture);
        m_app.SetPreviewTiling(m_gl.PreviewTextreTileX, m_gl.PreviewTextreTileY);
        m_app.SetPaperTexture(m_gl.PaperTexture);
        // Comes last so that the views redraw from values already stored. An empty function is
        // allowed and skips the redraw.
        if (m_refresh)
            m_refresh();
    }

    CCrucinetApp& m_app;
    std::function<void()> m_refresh;
    CGLSettings m_gl;
};

class CTexturesPageData : public CTexturesPage
{
public:
    CTexturesPageData(CCrucinetApp& app, std::function<void()> refresh)
        : m_texts(&app.Pack(), &app.Settings().m_document), m_target(app, std::move(refresh))
    {
    }
    CFixedViewFrame m_texts;
    CTexturesTarget m_target;
};

} // namespace

std::unique_ptr<CTexturesPage> AddTexturesPage(CCNPropertyDlg& sheet, CCrucinetApp& app,
                                               std::function<void()> refresh)
{
    auto data = std::make_unique<CTexturesPageData>(app, std::move(refresh));
    // Both lambdas below keep this bare pointer, so they may run only while the page exists.
    auto* page = new CGLDlg(data->m_texts, data->m_target);
    sheet.AddPage(
        page, page->Caption(), [page] { return page->Apply(); },
        [page] { return page->IsModified(); });
    return data;
}
