// Language packs: every numbered text of the user interface, one file per
// language, chosen at start-up from the user's locale.
//
// File format (UTF-8 text, one entry per line, LF or CR LF):
//   # comment                      ignored, as are blank lines
//   @code EN                       header values: code, language id, name
//   @id 2
//   @name English
//   51506<TAB>Word                 string (and command label) by number
//   D288<TAB>Import language       title of dialog or page template 288
//   D288.1206<TAB>OK               text of control 1206 of template 288 (for a
//                                  list or edit: the label shown beside it)
// Texts may hold the escapes \n (line feed), \t (tab) and \\ (backslash);
// formatted texts use %d (with optional 0 flag and width) and %%.
// A later entry with the same key replaces the earlier one.
//
// Where packs live: "<data directory>/lang/CNLang<code>.txt". The data
// directory is <build>/data/ in a build tree (the build copies lang/*.txt to
// <build>/data/lang/), else <prefix>/share/crucinet/ after installation
// (cmake --install puts the packs in share/crucinet/lang/);
// CNDataDirectory() finds it from the executable's directory. The numbers
// every pack holds are listed in "lang/stringids.h".
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What CNLoadLanguagePack found.
enum class ELangLoad
{
    eLoaded,  // a pack was loaded
    eBroken,  // pack files exist but none could be loaded
    eNotFound // no pack file exists
};

// One loaded language pack.
class CLangPack
{
public:
    // Replace the contents with the file's; false with a message in *error
    // (file name and line) when the file cannot be read or a line is not an
    // entry. A failed load leaves the pack empty.
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    bool LoadFromText(std::string_view text, std::string* error = nullptr);

    // UTF-8 text of string id, "" when absent.
    std::string GetString(unsigned id) const;
    // Title of dialog template `dialog` (control 0) or text of one of its
    // controls; "" when absent.
    std::string GetDialogText(unsigned dialog, unsigned control = 0) const;
    bool HasString(unsigned id) const;

    // Every key in the file's notation ("51506", "D288", "D288.1206").
    std::vector<std::string> Keys() const;

    const std::string& Code() const { return m_code; } // "EN", "GE", ...
    int LanguageId() const { return m_languageId; }    // 2 for EN, 1 for GE, ...
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    bool IsEmpty() const { return m_texts.empty(); }

private:
    // Records the code and id of the candidate that loaded.
    friend ELangLoad CNLoadLanguagePack(CLangPack&, const std::string&, const std::string&,
                                        std::string*);

    std::map<std::string, std::string> m_texts;
    std::string m_code;
    int m_languageId = 0;
    std::string m_name;
    std::string m_path;
};

// The pack codes in the order they are tried for a locale name such as
// "de_DE.UTF-8": German (de_DE, de_CH, de_AT, de_LU, de_LI) GE EN FR SP IT
// DU; Spanish (es with the countries of sublanguages 1-20) SP EN GE FR IT DU;
// French (fr_FR, _BE, _CA, _CH, _LU, _MC) FR EN GE SP IT DU; Italian (it_IT,
// it_CH) IT EN GE FR SP DU; Dutch (nl_NL, nl_BE) DU EN GE FR SP IT; any other
// EN GE FR SP IT DU. A name without a country counts as the language's main
// country.
std::vector<std::string> CNLanguageCandidates(const std::string& localeName);

// Language id of a pack code (GE 1, EN 2, FR 3, SP 4, IT 5, DU 8), 0 if none.
int CNLanguageIdOfCode(const std::string& code);

// The user's locale for messages: LC_ALL, else LC_MESSAGES, else LANG (the
// first that is set and not empty), else "C".
std::string CNUserLocaleName();

// Directory of the running executable, with a trailing '/'.
std::string CNProgramDirectory();
// The data directory of a program in programDirectory: the first of
// "<program directory>/../share/crucinet/" (installed) and
// "<program directory>/../data/" (a build tree) that holds "lang/", else the
// program directory. Normalised, with a trailing '/'.
std::string CNDataDirectoryOf(const std::string& programDirectory);
// The data directory of the running program.
std::string CNDataDirectory();

// Tries the candidates of localeName in order and loads the first pack file
// in dataDir + "lang/" that exists and loads. On failure *message (when
// given) is the program's own error text naming the pack files.
ELangLoad CNLoadLanguagePack(CLangPack& pack, const std::string& dataDir,
                             const std::string& localeName, std::string* message = nullptr);

// Formats a numbered text: each %d (also %i, %u, with an optional 0 flag and
// a width) takes the next value; %% gives %. A directive without a value, and
// any other directive, is copied as it stands, so a text never makes the
// formatting read beyond its values.
std::string CNFormat(std::string_view fmt, std::initializer_list<long long> values);
std::string CNFormat(std::string_view fmt, const std::vector<int>& values);
inline std::string CNFormat(std::string_view fmt, long long value)
{
    return CNFormat(fmt, {value});
}
