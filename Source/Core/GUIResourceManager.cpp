// CGUIResourceManager: creation, deletion, the file-name switches and the font registry.
#include "GUIResourceManager.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

CGUIResourceManager::CGUIResourceManager() : m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    m_kFontResources.SetQuantity(cuiNOFFontResources, false);
}

CGUIResourceManager::~CGUIResourceManager() {}

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
        rkManager.SetResourceManager(new CGUIResourceManager());
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

void CGUIResourceManager::RegisterFontResource(const uB_String& kPath, FontResource_t eFontID, uB_UInt uiSize,
                                               const CFntWrap::GUIFont_t& eStyle, uB_Bool bPermanent)
{
    const uB_Int iID = static_cast<uB_Int>(eFontID);
    if (iID < static_cast<uB_Int>(FNT_KEYBOARD) || iID == static_cast<uB_Int>(TARVELO_INTERNAL_FNT))
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::RegisterFontResource: font ID ") + uB_String(iID) +
                      " is out of range.\n");
        return;
    }
    const uB_UInt uiIndex = static_cast<uB_UInt>(iID) + 2u;
    if (uiIndex >= m_kFontResources.GetQuantity())
        m_kFontResources.SetQuantity(uiIndex + 1u, true);
    FontResourceEntry_t& rkEntry = m_kFontResources[uiIndex];
    rkEntry.kPath = kPath;
    rkEntry.uiSize = uiSize;
    rkEntry.eStyle = eStyle;
    rkEntry.bPermanent = bPermanent;
}

const CGUIResourceManager::FontResourceEntry_t* CGUIResourceManager::FontEntry(const FontResource_t& eFontID,
                                                                             const uB_Char* pcCaller) const
{
    // Unsigned, so that IDs below the framework's lowest land above the table too.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eFontID)) + 2u;
    if (uiIndex < m_kFontResources.GetQuantity())
        return &m_kFontResources[uiIndex];
    if (pcCaller != nullptr)
        GUI_LOG_ERROR(uB_String("CGUIResourceManager::") + pcCaller + ": font ID " +
                      uB_String(static_cast<uB_Int>(eFontID)) + " is out of range.\n");
    return nullptr;
}

uB_String CGUIResourceManager::GetFontPath(const FontResource_t& eFontID) const
{
    const FontResourceEntry_t* pkEntry = FontEntry(eFontID, "GetFontPath");
    return pkEntry != nullptr ? pkEntry->kPath : uB_String();
}

uB_UInt CGUIResourceManager::GetFontSize(const FontResource_t& eFontID) const
{
    const FontResourceEntry_t* pkEntry = FontEntry(eFontID, "GetFontSize");
    return pkEntry != nullptr ? pkEntry->uiSize : 0u;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eFontID) const
{
    const FontResourceEntry_t* pkEntry = FontEntry(eFontID, "GetFontStyle");
    return pkEntry != nullptr ? pkEntry->eStyle : CFntWrap::FNT_NORMAL;
}

uB_Bool CGUIResourceManager::IsFontPermanent(const FontResource_t& eFontID) const
{
    const FontResourceEntry_t* pkEntry = FontEntry(eFontID, nullptr);
    return pkEntry != nullptr && pkEntry->bPermanent;
}
