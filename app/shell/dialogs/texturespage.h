// The textures page of the OpenGL views (CGLDlg) in the options sheet,
// working on a copy of the settings record's and the profile's values that
// it stores back when it applies.
#pragma once

#include <functional>
#include <memory>

class CCNPropertyDlg;
class CCrucinetApp;

// What the page works on; it must outlive the sheet's page.
class CTexturesPage
{
public:
    virtual ~CTexturesPage() = default;
};

// Adds the page to sheet; refresh redraws the views after it stored values.
std::unique_ptr<CTexturesPage> AddTexturesPage(CCNPropertyDlg& sheet, CCrucinetApp& app,
                                               std::function<void()> refresh);
