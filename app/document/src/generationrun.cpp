/*
 * Holds what one generation works with: its own copy of the settings and words, a random source,
 * the crossword being built and the preview attached to it. PrepareCrossword comes before the
 * engine starts, and HandOver afterwards detaches the preview and gives the crossword away. In
 * between, the getters answer from the copies, while time and pause calls reach the engine through
 * a pointer guarded by m_generatorLock.
 */
#include "document/generationrun.h"

CGenerationRun::CGenerationRun(const GenerationSettings* settings,
                               const std::vector<std::string>& puzzlewords,
                               const std::vector<std::string>& descriptions, uint32_t seed)
    : m_random(seed)
{
    SetSettings(settings);
    m_wordSource.Assign(puzzlewords, descriptions);
}

// Null clears the settings; the getters then answer with zero, false or the classic type.
void CGenerationRun::SetSettings(const GenerationSettings* settings)
{
    if (settings != nullptr)
        m_settings = *settings;
    else
        m_settings.reset();
}

void CGenerationRun::PrepareCrossword()
{
    m_crossword = std::make_unique<CCW>();
    m_preview = std::make_unique<CPreviewChannel>(*m_crossword);
    m_crossword->AddView(m_preview.get());
}

// The preview belongs to the run and the crossword may outlive it, so the view has to come off
// before ownership moves. With a null or different result the run keeps its own crossword and
// deletes it later.
void CGenerationRun::HandOver(CCW* result)
{
    if (m_crossword)
        m_crossword->RemoveView(m_preview.get());
    if (result != nullptr)
        result->RemoveView(m_preview.get());
    if (result == m_crossword.get())
        (void)m_crossword.release(); // the document owns it from here
}

void CGenerationRun::SetGenerator(CCNCubewright* generator)
{
    // UpdateTime, SetPause and IsPause hold this lock during their engine call. Once
    // SetGenerator(nullptr) returns, none of them is still inside the engine and it can be
    // destroyed.
    std::lock_guard<std::mutex> lock(m_generatorLock);
    m_generator = generator;
}

void CGenerationRun::UpdateTime(int seconds)
{
    std::lock_guard<std::mutex> lock(m_generatorLock);
    if (m_generator != nullptr)
        m_generator->UpdateTime(seconds);
}

void CGenerationRun::SetPause(bool pause)
{
    std::lock_guard<std::mutex> lock(m_generatorLock);
    if (m_generator != nullptr)
        m_generator->SetPause(pause);
}

bool CGenerationRun::IsPause()
{
    std::lock_guard<std::mutex> lock(m_generatorLock);
    return m_generator != nullptr && m_generator->IsPause();
}

CNPoint CGenerationRun::GetCWSize()
{
    if (!m_settings)
        return CNPoint(0, 0, 0);
    return CNPoint(m_settings->m_sizeX, m_settings->m_sizeY, m_settings->m_sizeZ);
}

int CGenerationRun::GetTimeLimit()
{
    return m_settings ? m_settings->m_timeLimit : 0;
}

int CGenerationRun::GetBigTimeLimit()
{
    return m_settings ? m_settings->m_bigTimeLimit : 0;
}

TCNType CGenerationRun::GetCWType()
{
    return m_settings ? m_settings->m_type : eTypeClassic;
}

// The return value is a constant and reports nothing.
bool CGenerationRun::ClearStop()
{
    m_stop = false;
    m_cancel = false;
    return false;
}

bool CGenerationRun::UseSearchWord()
{
    return m_settings && m_settings->m_searchWordMode != 0;
}

bool CGenerationRun::IsSequential()
{
    return m_settings && m_settings->m_sequential;
}

void CGenerationRun::GetSearchWordText(int* length, char** text)
{
    if (!m_settings)
    {
        if (length != nullptr)
            *length = 0;
        if (text != nullptr)
            *text = nullptr;
        return;
    }
    // The run's own copy: nobody rewrites it while the generator reads it.
    std::string& word = m_settings->m_searchWord;
    // An empty word leaves both outputs as the caller set them.
    if (word.empty())
        return;
    if (length != nullptr)
        *length = static_cast<int>(word.size());
    // Points into the run's own string, so it is valid only as long as the settings are not
    // replaced and the run lives.
    if (text != nullptr)
        *text = &word[0];
}

bool CGenerationRun::GetNextWord(CNStringS* word, unsigned char letter1, unsigned char letter2,
                                 int* position)
{
    return m_wordSource.GetNextWord(m_wordCursor, word, letter1, letter2, position);
}

int CGenerationRun::FindDescription(unsigned char** text, CNStringS word)
{
    return m_wordSource.FindDescription(text, word);
}

void CGenerationRun::GetWordCursor(int** where)
{
    // Copies the cursor's value into the caller's int; the pointer itself is not redirected.
    if (where != nullptr && *where != nullptr)
        **where = m_wordCursor;
}

int CGenerationRun::GetRandom(bool)
{
    // Clearing the top bit keeps the int from going negative: 0x80000005 becomes 5.
    return static_cast<int>(m_random() & 0x7FFFFFFFu);
}
