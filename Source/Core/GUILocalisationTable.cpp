// CGUILocalisationTable: text storage, language-file reading and writing, dynamic texts and fragments.
#include "GUILocalisationTable.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUISubject.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <cstdint>
#include <memory>
#include <new>

const uB_String CGUILocalisationTable::ms_kDummyTextStr;

namespace
{
const uB_UInt cuiGrowthStep = 10;
// IDs are signed 32-bit values and the last one is never valid: the table stays below it.
const uB_UInt cuiMaxNOFTexts = static_cast<uB_UInt>(TARVELO_INTERNAL_TEXT);
// Language files are read whole; beyond this size no buffer is tried.
const uB_UInt cuiMaxLanguageFileSize = 0x7FFFFFFFu;
const uB_UTF16 cwcReplacement = 0xFFFD;
const uB_UByte cubLF = 0x0A;
const uB_UByte cubCR = 0x0D;

uB_String IDText(TextResource_t eID) { return uB_String(static_cast<uB_Int>(eID)); }

// Strict UTF-8 to UTF-16: characters beyond U+FFFF become surrogate pairs; a malformed or
// truncated sequence, an encoded surrogate or an overlong form becomes U+FFFD, counted in
// ruiInvalid; NUL bytes are dropped (a string cannot hold them). Never writes more units than
// bytes read. Returns the units written.
uB_UInt DecodeUTF8(const uB_UByte* pubText, uB_UInt uiBytes, uB_UTF16* pwcOut, uB_UInt& ruiInvalid)
{
    uB_UInt uiOut = 0;
    uB_UInt i = 0;
    while (i < uiBytes)
    {
        const uB_UByte ub = pubText[i];
        if (ub < 0x80)
        {
            if (ub != 0)
                pwcOut[uiOut++] = ub;
            ++i;
            continue;
        }
        uB_UInt uiLength = 0;
        uint32_t uiCode = 0;
        uB_UByte ubLow = 0x80;   // allowed range of the first continuation byte
        uB_UByte ubHigh = 0xBF;
        if (ub >= 0xC2 && ub <= 0xDF)
        {
            uiLength = 2;
            uiCode = ub & 0x1Fu;
        }
        else if (ub >= 0xE0 && ub <= 0xEF)
        {
            uiLength = 3;
            uiCode = ub & 0x0Fu;
            if (ub == 0xE0)
                ubLow = 0xA0;  // overlong below U+0800
            else if (ub == 0xED)
                ubHigh = 0x9F;  // surrogates
        }
        else if (ub >= 0xF0 && ub <= 0xF4)
        {
            uiLength = 4;
            uiCode = ub & 0x07u;
            if (ub == 0xF0)
                ubLow = 0x90;  // overlong below U+10000
            else if (ub == 0xF4)
                ubHigh = 0x8F;  // beyond U+10FFFF
        }
        if (uiLength == 0)
        {
            pwcOut[uiOut++] = cwcReplacement;
            ++ruiInvalid;
            ++i;
            continue;
        }
        uB_UInt j = 1;
        for (; j < uiLength && i + j < uiBytes; ++j)
        {
            const uB_UByte ubNext = pubText[i + j];
            const uB_UByte ubMin = j == 1 ? ubLow : 0x80;
            const uB_UByte ubMax = j == 1 ? ubHigh : 0xBF;
            if (ubNext < ubMin || ubNext > ubMax)
                break;
            uiCode = (uiCode << 6) | (ubNext & 0x3Fu);
        }
        if (j < uiLength)
        {
            // The valid start of a sequence is replaced as one character.
            pwcOut[uiOut++] = cwcReplacement;
            ++ruiInvalid;
            i += j;
            continue;
        }
        if (uiCode >= 0x10000)
        {
            const uint32_t uiOffset = uiCode - 0x10000;
            pwcOut[uiOut++] = static_cast<uB_UTF16>(0xD800 + (uiOffset >> 10));
            pwcOut[uiOut++] = static_cast<uB_UTF16>(0xDC00 + (uiOffset & 0x3FF));
        }
        else
        {
            pwcOut[uiOut++] = static_cast<uB_UTF16>(uiCode);
        }
        i += uiLength;
    }
    return uiOut;
}

uB_Bool IsHighSurrogate(uB_UTF16 wc) { return wc >= 0xD800 && wc <= 0xDBFF; }
uB_Bool IsLowSurrogate(uB_UTF16 wc) { return wc >= 0xDC00 && wc <= 0xDFFF; }

// UTF-16 to the bytes of one language-file line: surrogate pairs as four bytes, a lone
// surrogate as U+FFFD, a line feed as the two characters "\n" so that the line stays one line.
// Without a destination only counts. Returns the bytes.
uint64_t EncodeLine(const uB_String& kText, uB_UByte* pubOut)
{
    const uB_UTF16* pwc = kText.GetInternalUTF16();
    const uB_UInt uiLength = kText.GetLength();
    uint64_t ullBytes = 0;
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        uint32_t uiCode = pwc[i];
        if (uiCode == cubLF)
        {
            if (pubOut != nullptr)
            {
                pubOut[ullBytes] = '\\';
                pubOut[ullBytes + 1] = 'n';
            }
            ullBytes += 2;
            continue;
        }
        if (IsHighSurrogate(pwc[i]) && i + 1 < uiLength && IsLowSurrogate(pwc[i + 1]))
        {
            uiCode = 0x10000 + ((uiCode - 0xD800) << 10) + (static_cast<uint32_t>(pwc[i + 1]) - 0xDC00);
            ++i;
        }
        else if (IsHighSurrogate(pwc[i]) || IsLowSurrogate(pwc[i]))
        {
            uiCode = cwcReplacement;
        }
        if (uiCode < 0x80)
        {
            if (pubOut != nullptr)
                pubOut[ullBytes] = static_cast<uB_UByte>(uiCode);
            ullBytes += 1;
        }
        else if (uiCode < 0x800)
        {
            if (pubOut != nullptr)
            {
                pubOut[ullBytes] = static_cast<uB_UByte>(0xC0 | (uiCode >> 6));
                pubOut[ullBytes + 1] = static_cast<uB_UByte>(0x80 | (uiCode & 0x3F));
            }
            ullBytes += 2;
        }
        else if (uiCode < 0x10000)
        {
            if (pubOut != nullptr)
            {
                pubOut[ullBytes] = static_cast<uB_UByte>(0xE0 | (uiCode >> 12));
                pubOut[ullBytes + 1] = static_cast<uB_UByte>(0x80 | ((uiCode >> 6) & 0x3F));
                pubOut[ullBytes + 2] = static_cast<uB_UByte>(0x80 | (uiCode & 0x3F));
            }
            ullBytes += 3;
        }
        else
        {
            if (pubOut != nullptr)
            {
                pubOut[ullBytes] = static_cast<uB_UByte>(0xF0 | (uiCode >> 18));
                pubOut[ullBytes + 1] = static_cast<uB_UByte>(0x80 | ((uiCode >> 12) & 0x3F));
                pubOut[ullBytes + 2] = static_cast<uB_UByte>(0x80 | ((uiCode >> 6) & 0x3F));
                pubOut[ullBytes + 3] = static_cast<uB_UByte>(0x80 | (uiCode & 0x3F));
            }
            ullBytes += 4;
        }
    }
    return ullBytes;
}

// The number of texts that growing in steps of 10 reaches so that ID uiID exists; 0 when that
// would pass the last valid ID.
uB_UInt GrownSize(uB_UInt uiCurrent, uB_UInt uiID)
{
    const uint64_t ullNeeded = static_cast<uint64_t>(uiID) + 1;
    if (ullNeeded <= uiCurrent)
        return uiCurrent;
    const uint64_t ullSteps = (ullNeeded - uiCurrent + cuiGrowthStep - 1) / cuiGrowthStep;
    const uint64_t ullSize = uiCurrent + ullSteps * cuiGrowthStep;
    return ullSize > cuiMaxNOFTexts ? 0 : static_cast<uB_UInt>(ullSize);
}

// Decodes into a stack buffer when the line is short, so that most lines cost no allocation
// beyond their string.
uB_String DecodeLine(const uB_UByte* pubText, uB_UInt uiBytes, uB_UInt& ruiInvalid)
{
    uB_UTF16 awcLocal[256];
    std::unique_ptr<uB_UTF16[]> kHeap;
    uB_UTF16* pwcOut = awcLocal;
    if (uiBytes >= sizeof(awcLocal) / sizeof(awcLocal[0]))
    {
        kHeap.reset(new uB_UTF16[static_cast<size_t>(uiBytes) + 1]);
        pwcOut = kHeap.get();
    }
    const uB_UInt uiUnits = DecodeUTF8(pubText, uiBytes, pwcOut, ruiInvalid);
    pwcOut[uiUnits] = 0;
    return uiUnits == 0 ? uB_String() : uB_String(pwcOut, uiUnits);
}

uB_UInt ReadLineCounting(uB_UByte* pcSourceBuffer, uB_UInt uiBufferSize, uB_String& kDestinationString,
                         uB_UInt& ruiInvalid)
{
    for (uB_UInt uiPos = 0; uiPos < uiBufferSize; ++uiPos)
    {
        const CGUILocalisationTable::LineEndType_t eEnd = CGUILocalisationTable::HandleEOL(pcSourceBuffer, uiPos);
        if (eEnd == CGUILocalisationTable::LINE_END_NONE)
            continue;
        const uB_UInt uiTextBytes = eEnd == CGUILocalisationTable::LINE_END_CRLF ? uiPos - 1 : uiPos;
        kDestinationString = DecodeLine(pcSourceBuffer, uiTextBytes, ruiInvalid);
        return uiPos + 1;
    }
    return uiBufferSize;
}
}  // namespace

CGUILocalisationTable::CGUILocalisationTable(CGUISubject* pkNotifiedSubject)
    : m_uiNOFReadTexts(0), m_pkNotifiedSubject(pkNotifiedSubject)
{
    if (!SetNOFLocalisationTexts(cuiNOFTextResources))
        throw std::bad_alloc();
    if (cuiNOFTextResources != 0)
        m_apLocalisationText[0] = new uB_String(ms_kDummyTextStr);
}

CGUILocalisationTable::~CGUILocalisationTable()
{
    DeleteLocalisationTable();
}

void CGUILocalisationTable::DeleteLocalisationTable()
{
    SetNOFLocalisationTexts(0);
}

uB_Bool CGUILocalisationTable::IsValidID(const TextResource_t& eID) const
{
    return static_cast<uB_Int>(eID) >= 0 && static_cast<uB_UInt>(eID) < GetNOFLocalisationTexts();
}

void CGUILocalisationTable::CheckID(TextResource_t eID, const char* pcOperation) const
{
    if (IsValidID(eID))
        return;
    GUI_LOG_ERROR(uB_String("CGUILocalisationTable::") + pcOperation + ": Invalid text ID " + IDText(eID) + ".\n");
    throw CGUIException();
}

uB_Bool CGUILocalisationTable::SetNOFLocalisationTexts(uB_UInt uiNOFLocalisationTexts)
{
    const uB_UInt uiOld = GetNOFLocalisationTexts();
    if (uiNOFLocalisationTexts == uiOld)
        return true;
    // All three new blocks first, so that a failed allocation leaves the table as it was and
    // the arrays never differ in length.
    uB_TArray<uB_String*> kTexts;
    uB_TArray<uB_TArray<uB_String*>*> kFragments;
    uB_TArray<uB_String*> kCopies;
    try
    {
        kTexts.SetQuantity(uiNOFLocalisationTexts, false);
        kFragments.SetQuantity(uiNOFLocalisationTexts, false);
        kCopies.SetQuantity(uiNOFLocalisationTexts, false);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    for (uB_UInt i = 0; i < uiOld; ++i)
    {
        if (i < uiNOFLocalisationTexts)
        {
            kTexts[i] = m_apLocalisationText[i];
            kFragments[i] = m_apTextFragments[i];
            kCopies[i] = m_apLocalCopies[i];
        }
        else
        {
            delete m_apLocalisationText[i];
            DeleteTextFragments(i);
            delete m_apLocalCopies[i];
        }
    }
    m_apLocalisationText.AssignBuffer(kTexts);
    m_apTextFragments.AssignBuffer(kFragments);
    m_apLocalCopies.AssignBuffer(kCopies);
    return true;
}

uB_Bool CGUILocalisationTable::GrowToHold(uB_UInt uiID)
{
    const uB_UInt uiSize = GrownSize(GetNOFLocalisationTexts(), uiID);
    return uiSize != 0 && SetNOFLocalisationTexts(uiSize);
}

void CGUILocalisationTable::LoadLocalisationFile(const uB_String& kFileName)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kFileName, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr || !pkFile->IsOpen() || pkFile->GetError() != uB_File::ERR_NONE)
    {
        if (pkFile != nullptr)
            rkFiles.Close(pkFile);
        DeleteLocalisationTable();
        if (m_pkNotifiedSubject != nullptr)
            m_pkNotifiedSubject->NotifyObservers();
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '") +
                      rkFiles.GetResourcePathPrefix() + kFileName + "'.\n");
        throw CGUIException();
    }

    // The whole file goes into one buffer with room for a CR LF behind it, so that every line,
    // the last included, ends in a line feed. Its last byte is looked at in the buffer: a file
    // of 0 or 1 bytes needs no seek before its start.
    const uB_UInt uiSize = pkFile->GetFilesize();
    std::unique_ptr<uB_UByte[]> kBuffer;
    if (uiSize <= cuiMaxLanguageFileSize)
        kBuffer.reset(new (std::nothrow) uB_UByte[static_cast<size_t>(uiSize) + 2]);
    if (!kBuffer)
    {
        rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::LoadLocalisationFile: Failed to allocate memory for file '") +
                      kFileName + "'.\n");
        throw CGUIException();
    }
    uB_UByte* pubBuffer = kBuffer.get();
    // A file that shrank since its size was taken gives the bytes it still has.
    const uB_UInt uiRead = uiSize == 0 ? 0 : pkFile->Read8(pubBuffer, uiSize);
    rkFiles.Close(pkFile);
    uB_UInt uiBytes = uiRead;
    if (uiRead == 0 || pubBuffer[uiRead - 1] != cubLF)
    {
        pubBuffer[uiRead] = cubCR;
        pubBuffer[uiRead + 1] = cubLF;
        uiBytes += 2;
    }

    uB_UInt uiPos = 0;
    if (uiBytes >= 3 && pubBuffer[0] == 0xEF && pubBuffer[1] == 0xBB && pubBuffer[2] == 0xBF)
        uiPos = 3;
    else
        GUI_LOG_WARNING("CGUILocalisationTable::LoadLocalisationFile: Language file does not contain a UTF-8 "
                        "byte-order mark.\n");

    // Every line ends in a line feed now, so the lines can be counted first and the table grown
    // once to the size that steps of 10 reach: a long file does not copy the table per step.
    uB_UInt uiLines = 0;
    for (uB_UInt i = uiPos; i < uiBytes; ++i)
        uiLines += pubBuffer[i] == cubLF ? 1u : 0u;
    if (!GrowToHold(uiLines))
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::LoadLocalisationFile: Failed to resize localisation table for "
                                "file '") +
                      kFileName + "'.\n");
        throw CGUIException();
    }

    m_uiNOFReadTexts = 0;
    uB_UInt uiInvalid = 0;
    for (uB_UInt uiID = 1; uiPos < uiBytes; ++uiID)
    {
        uB_String*& rpkText = m_apLocalisationText[uiID];
        delete rpkText;
        rpkText = nullptr;
        rpkText = new uB_String();
        uiPos += ReadLineCounting(pubBuffer + uiPos, uiBytes - uiPos, *rpkText, uiInvalid);
        HandleLineBreak(*rpkText);
        ++m_uiNOFReadTexts;
    }
    if (uiInvalid != 0)
        GUI_LOG_WARNING(uB_String("CGUILocalisationTable::LoadLocalisationFile: Language file '") + kFileName +
                        "' holds " + uB_String(uiInvalid) + " invalid UTF-8 sequences, read as U+FFFD.\n");
}

uB_UInt CGUILocalisationTable::ReadLine(uB_UByte* pcSourceBuffer, uB_UInt uiBufferSize,
                                        uB_String& kDestinationString)
{
    uB_UInt uiInvalid = 0;
    return ReadLineCounting(pcSourceBuffer, uiBufferSize, kDestinationString, uiInvalid);
}

CGUILocalisationTable::LineEndType_t CGUILocalisationTable::HandleEOL(uB_UByte* pcBuffer, uB_UInt uiPos)
{
    if (pcBuffer[uiPos] != cubLF)
        return LINE_END_NONE;
    pcBuffer[uiPos] = 0;
    if (uiPos > 0 && pcBuffer[uiPos - 1] == cubCR)
    {
        pcBuffer[uiPos - 1] = 0;
        return LINE_END_CRLF;
    }
    return LINE_END_CR;
}

void CGUILocalisationTable::HandleLineBreak(uB_String& kText)
{
    const uB_UTF16* pwc = kText.GetInternalUTF16();
    const uB_UInt uiLength = kText.GetLength();
    uB_UInt uiFirst = 0;
    while (uiFirst + 1 < uiLength && !(pwc[uiFirst] == '\\' && pwc[uiFirst + 1] == 'n'))
        ++uiFirst;
    if (uiFirst + 1 >= uiLength)
        return;  // nothing to turn: the string stays as it is
    std::unique_ptr<uB_UTF16[]> kUnits(new uB_UTF16[static_cast<size_t>(uiLength) + 1]);
    uB_UInt uiOut = 0;
    for (uB_UInt i = 0; i < uiLength; ++i)
    {
        if (pwc[i] == '\\' && i + 1 < uiLength && pwc[i + 1] == 'n')
        {
            kUnits[uiOut++] = cubLF;
            ++i;
        }
        else
        {
            kUnits[uiOut++] = pwc[i];
        }
    }
    kUnits[uiOut] = 0;
    kText = uB_String(kUnits.get(), uiOut);
}

uB_String CGUILocalisationTable::FormatText(uB_UInt uiIndex) const
{
    uB_String kResult(*m_apLocalisationText[uiIndex]);
    const uB_TArray<uB_String*>& rkFragments = *m_apTextFragments[uiIndex];
    for (uB_UInt i = 0; i < rkFragments.GetQuantity(); ++i)
    {
        if (rkFragments[i] == nullptr)
            continue;
        const uB_String kPlaceholder = "{" + uB_String(i + 1) + "}";
        const uB_UInt uiPos = kResult.Find(kPlaceholder);
        if (uiPos == uB_String::npos)
            continue;
        // SubString with a length of 0 means "to the end": an empty head is made explicitly.
        const uB_String kHead = uiPos == 0 ? uB_String() : kResult.SubString(0, uiPos);
        kResult = kHead + *rkFragments[i] + kResult.SubString(uiPos + kPlaceholder.GetLength());
    }
    return kResult;
}

const uB_String* CGUILocalisationTable::GetText(const TextResource_t& eTextResourcesIdx) const
{
    if (!IsValidID(eTextResourcesIdx))
        return nullptr;
    const uB_UInt uiIndex = static_cast<uB_UInt>(eTextResourcesIdx);
    uB_String* pkText = m_apLocalisationText[uiIndex];
    if (pkText == nullptr)
        return nullptr;
    if (m_apTextFragments[uiIndex] == nullptr)
        return pkText;
    // The formatted copy is replaced only when it came out different, that is when the text or
    // a fragment changed: a control still holding the earlier copy of an unchanged text keeps a
    // valid pointer however often others fetch the same ID.
    uB_String kFormatted = FormatText(uiIndex);
    uB_String*& rpkCopy = m_apLocalCopies[uiIndex];
    if (rpkCopy == nullptr || *rpkCopy != kFormatted)
    {
        uB_String* pkNew = new uB_String(kFormatted);
        delete rpkCopy;
        rpkCopy = pkNew;
    }
    return rpkCopy;
}

void CGUILocalisationTable::SetText(TextResource_t eID, const uB_String& rkText)
{
    CheckID(eID, "SetText");
    uB_String*& rpkText = m_apLocalisationText[static_cast<uB_UInt>(eID)];
    if (rpkText != nullptr && *rpkText == rkText)
        return;
    uB_String* pkNew = new uB_String(rkText);
    HandleLineBreak(*pkNew);
    delete rpkText;
    rpkText = pkNew;
}

TextResource_t CGUILocalisationTable::AddDynamicText(const uB_String& kNewText)
{
    const uB_UInt uiOld = GetNOFLocalisationTexts();
    uB_UInt uiID = cuiNOFTextResources;
    while (uiID < uiOld && m_apLocalisationText[uiID] != nullptr)
        ++uiID;
    // The first new ID; a table shrunk below the application's texts still hands out dynamic IDs
    // only from cuiNOFTextResources on.
    if (uiID >= uiOld && !GrowToHold(uiID))
    {
        GUI_LOG_ERROR("CGUILocalisationTable::AddDynamicText: Error while resizing Text localisation storage.\n");
        throw CGUIException();
    }
    m_apLocalisationText[uiID] = new uB_String(kNewText);
    return static_cast<TextResource_t>(uiID);
}

void CGUILocalisationTable::FreeDynamicText(TextResource_t eID)
{
    CheckID(eID, "FreeDynamicText");
    uB_String*& rpkText = m_apLocalisationText[static_cast<uB_UInt>(eID)];
    delete rpkText;
    rpkText = nullptr;
}

void CGUILocalisationTable::RegisterTextFragments(TextResource_t eID, const uB_UInt& uiCount)
{
    CheckID(eID, "RegisterTextFragments");
    if (uiCount == 0)
        return;
    uB_TArray<uB_String*>*& rpkFragments = m_apTextFragments[static_cast<uB_UInt>(eID)];
    if (rpkFragments != nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for "
                                "text ID ") +
                      IDText(eID) + ".\n");
        return;
    }
    std::unique_ptr<uB_TArray<uB_String*>> kFragments(new uB_TArray<uB_String*>());
    kFragments->SetQuantity(uiCount, false);
    rpkFragments = kFragments.release();
}

void CGUILocalisationTable::DeleteTextFragments(uB_UInt uiIndex)
{
    uB_TArray<uB_String*>* pkFragments = m_apTextFragments[uiIndex];
    if (pkFragments == nullptr)
        return;
    for (uB_UInt i = 0; i < pkFragments->GetQuantity(); ++i)
        delete (*pkFragments)[i];
    delete pkFragments;
    m_apTextFragments[uiIndex] = nullptr;
}

void CGUILocalisationTable::UnregisterTextFragments(TextResource_t eID)
{
    CheckID(eID, "UnregisterTextFragment");
    const uB_UInt uiIndex = static_cast<uB_UInt>(eID);
    if (m_apTextFragments[uiIndex] == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for text "
                                "ID ") +
                      IDText(eID) + ".\n");
        return;
    }
    DeleteTextFragments(uiIndex);
}

void CGUILocalisationTable::SetTextFragment(TextResource_t eID, const uB_UInt& uiFragmentIndex,
                                            const uB_String& kText)
{
    CheckID(eID, "SetTextFragment");
    uB_TArray<uB_String*>* pkFragments = m_apTextFragments[static_cast<uB_UInt>(eID)];
    if (pkFragments == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::SetTextFragment: No registered Fragments for ") + IDText(eID) +
                      ".\n");
        throw CGUIException();
    }
    if (uiFragmentIndex >= pkFragments->GetQuantity())
    {
        // The message names the text ID, not the index.
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::SetTextFragment: Invalid text ID ") + IDText(eID) + ".\n");
        throw CGUIException();
    }
    uB_String* pkNew = new uB_String(kText);
    delete (*pkFragments)[uiFragmentIndex];
    (*pkFragments)[uiFragmentIndex] = pkNew;
}

uB_Bool CGUILocalisationTable::WriteLocalisationFile(const uB_String& kPath) const
{
    uB_File* pkFile = CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath,
                                                                                            uB_File::FS_WRITEACCESS);
    uB_Bool bWritten = false;
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::WriteLocalisationFile: Could not open file '") + kPath + "'.\n");
    }
    else
    {
        // Counted first, then encoded into one block and written with one call.
        const uB_UInt uiCount = GetNOFLocalisationTexts();
        uint64_t ullBytes = 3;
        for (uB_UInt i = 1; i < uiCount; ++i)
            ullBytes += (m_apLocalisationText[i] != nullptr ? EncodeLine(*m_apLocalisationText[i], nullptr) : 0) + 2;
        std::unique_ptr<uB_UByte[]> kBlock;
        if (ullBytes <= 0xFFFFFFFFu)
            kBlock.reset(new (std::nothrow) uB_UByte[static_cast<size_t>(ullBytes)]);
        if (kBlock)
        {
            uB_UByte* pub = kBlock.get();
            uint64_t ullPos = 0;
            pub[ullPos++] = 0xEF;
            pub[ullPos++] = 0xBB;
            pub[ullPos++] = 0xBF;
            for (uB_UInt i = 1; i < uiCount; ++i)
            {
                if (m_apLocalisationText[i] != nullptr)
                    ullPos += EncodeLine(*m_apLocalisationText[i], pub + ullPos);
                pub[ullPos++] = cubCR;
                pub[ullPos++] = cubLF;
            }
            const uB_UInt uiBytes = static_cast<uB_UInt>(ullBytes);
            bWritten = pkFile->Write8(pub, uiBytes) == uiBytes;
        }
    }
    delete pkFile;
    if (!bWritten)
    {
        GUI_LOG_ERROR(uB_String("CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '") +
                      kPath + "'.\n");
        throw CGUIException();
    }
    return true;
}
